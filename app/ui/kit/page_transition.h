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
// Both pages are shown from pictures taken when the change starts, on an opaque layer over them:
// a frame blits one picture and blends the other, and the pages under it paint nothing until it
// goes. A page that animates on its own waits for the change to end (`covers`).
class PageTransition final : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kDurationMs = 220;
    static constexpr int kSlide = 32;

    // `leaving` is a picture taken before the pages changed; both widgets share `host`.
    static void run(QWidget* host, const QPixmap& leaving, QWidget* coming, bool forward);
    // Whether a change in progress shows `widget` (or the page it is in) from a picture.
    static bool covers(const QWidget* widget);
    // Where the coming page's picture stands now, in the host's coordinates.
    QPoint comingOffset() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageTransition(QWidget* host, const QPixmap& leaving, QWidget* coming, bool forward);
    void frame();

    QPixmap _leaving;
    QPixmap _comingPicture;
    QPointer<QWidget> _coming;
    int _from;
    bool _over = false;
    Animation _progress;
    // The bench scripts tell from it when the page that came is shown whole.
    std::unique_ptr<FrameLog> _frameLog = FrameLog::fromEnvironment();
};

}  // namespace vorlen
