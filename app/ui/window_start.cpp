#include "app/ui/window_start.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "runner/window_placement.h"

namespace vorlen {
namespace {

void placeOnWorkArea(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The placement works in physical pixels with a scale, as it does on Windows; Qt's
    // geometry is already logical, so scale it up first.
    const double scale = screen->devicePixelRatio();
    const QRect area = screen->availableGeometry();
    const runner::WorkArea physical{static_cast<int>(area.left() * scale),
                                    static_cast<int>(area.top() * scale),
                                    static_cast<int>((area.left() + area.width()) * scale),
                                    static_cast<int>((area.top() + area.height()) * scale)};
    const auto place = runner::placeWindow(physical, scale);
    window.setGeometry(place.x, place.y, place.width, place.height);
}

}  // namespace

void showAtFirstFrame(QWidget& window) {
    placeOnWorkArea(window);
    // Rendering lays the hidden window out and paints every piece once, which also fills the
    // painters' caches; the frame the window then shows is complete.
    (void)window.grab();
    window.show();
}

}  // namespace vorlen
