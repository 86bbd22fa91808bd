#pragma once

#include <QPixmap>
#include <QPointer>
#include <QRegion>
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
// goes. A page that animates on its own waits for the change to end (`covers`); a page whose
// look arrives while it is pictured (made on other threads) says so (`pageChanged`) and is
// pictured again at the next frame, so that the change ends on the page as it then shows.
class PageTransition final : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kDurationMs = 220;
    static constexpr int kSlide = 32;

    // `leaving` is a picture taken before the pages changed; both widgets share `host`.
    static void run(QWidget* host, const QPixmap& leaving, QWidget* coming, bool forward);
    // Whether a change in progress shows `widget` (or the page it is in) from a picture.
    static bool covers(const QWidget* widget);
    // `widget` (or the page it is in) looks different now in `area` (its own coordinates; all
    // of it when empty): a change in progress that shows it from a picture pictures that area
    // again at its next frame.
    static void pageChanged(const QWidget* widget, const QRegion& area = {});
    // Where the coming page's picture stands now, in the host's coordinates.
    QPoint comingOffset() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageTransition(QWidget* host, const QPixmap& leaving, QWidget* coming, bool forward);
    // The change in progress under `widget`'s page that shows it from a picture, if any.
    static PageTransition* showing(const QWidget* widget);
    // Pictures `area` of the coming page (its coordinates) into the picture of it.
    void pictureComing(const QRegion& area);
    void frame();

    QPixmap _leaving;
    QPixmap _comingPicture;
    QPointer<QWidget> _coming;
    int _from;
    bool _over = false;
    QRegion _comingChanged;  // of the coming page, since it was last pictured
    Animation _progress;
    // The bench scripts tell from it when the page that came is shown whole.
    std::unique_ptr<FrameLog> _frameLog = FrameLog::fromEnvironment();
};

}  // namespace vorlen
