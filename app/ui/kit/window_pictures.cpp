/*
 * Finds a window's picture caches through the AppScope of a widget, or of the widget a painter
 * paints. picturesFor falls back to PictureCaches::inUse() when neither has them.
 */
#include "app/ui/kit/window_pictures.h"

#include <QPainter>
#include <QWidget>

#include "app/ui/kit/scope.h"
#include "app/ui/paint/picture_caches.h"

namespace vorlen {

PictureCaches* picturesOf(const QWidget* widget) {
    const AppScope* scope = AppScope::maybeOf(widget);
    return scope ? scope->pictures : nullptr;
}

PictureCaches* windowPicturesOf(const QPainter& painter) {
    QPaintDevice* device = painter.device();
    // Only a widget device can be cast to a QWidget; a null device or any other device type, such
    // as a pixmap or image, gives nullptr.
    if (!device || device->devType() != QInternal::Widget) return nullptr;
    return picturesOf(static_cast<const QWidget*>(device));
}

PictureCaches* picturesFor(const QPainter& painter) {
    PictureCaches* own = windowPicturesOf(painter);
    return own ? own : PictureCaches::inUse();
}

}  // namespace vorlen
