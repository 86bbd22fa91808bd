#include "app/ui/window_start.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "runner/window_placement.h"

namespace vorlen {

void placeOnWorkArea(QWidget& window, const QRect& area, double scale) {
    // The placement works in physical pixels with a scale, as it does on Windows; Qt's
    // geometry is already logical, so scale it up first.
    const runner::WorkArea physical{static_cast<int>(area.left() * scale),
                                    static_cast<int>(area.top() * scale),
                                    static_cast<int>((area.left() + area.width()) * scale),
                                    static_cast<int>((area.top() + area.height()) * scale)};
    const auto place = runner::placeWindow(physical, scale);
    // A screen smaller than the window's least size gets the size the placement gives.
    window.setMinimumSize(std::min(window.minimumWidth(), place.width),
                          std::min(window.minimumHeight(), place.height));
    window.resize(place.width, place.height);
    // The origin is the frame's, as a window's origin is on Windows: the title bar stays on
    // the screen. Qt places a top-level window's frame there when its origin is moved (the
    // client area, when its geometry is set).
    if (QWindow* handle = window.windowHandle()) {
        handle->setFramePosition(QPoint(place.x, place.y));
    } else {
        window.move(place.x, place.y);
    }
}

void showOnWorkArea(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen) placeOnWorkArea(window, screen->availableGeometry(), screen->devicePixelRatio());
    // Shown at once: the first expose paints the whole window laid out. A render before the
    // show (to map a painted window) cost a whole extra frame and did not spare X the moment
    // between the map and the first paint.
    window.show();
}

}  // namespace vorlen
