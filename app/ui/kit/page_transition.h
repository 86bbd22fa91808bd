#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "app/ui/kit/motion.h"
#include "app/ui/table/frame_log.h"

#include <memory>

namespace vorlen {

// The standard change between two pages: a picture of the page that leaves fades out over the
// page that comes, which slides in by kSlide px from the trailing side (a push) or the leading
// side (a pop), in the reading direction. Nothing happens with motion off.
class PageTransition final : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kDurationMs = 220;
    static constexpr int kSlide = 32;

    // `leaving` is a picture taken before the pages changed; both widgets share `host`.
    static void run(QWidget* host, const QPixmap& leaving, QWidget* coming, bool forward);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageTransition(QWidget* host, const QPixmap& leaving, QWidget* coming, bool forward);
    void frame();

    QPixmap _leaving;
    QPointer<QWidget> _coming;
    int _from;
    Animation _progress;
    // The bench scripts tell from it when the page that came is shown whole.
    std::unique_ptr<FrameLog> _frameLog = FrameLog::fromEnvironment();
};

}  // namespace vorlen
