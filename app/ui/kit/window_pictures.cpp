#include "app/ui/kit/window_pictures.h"

#include <QPainter>
#include <QWidget>

#include "app/ui/kit/scope.h"
#include "app/ui/paint/picture_caches.h"

namespace vorlen {

PictureCaches* windowPicturesOf(const QPainter& painter) {
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Widget) return nullptr;
    const AppScope* scope = AppScope::maybeOf(static_cast<const QWidget*>(device));
    return scope ? scope->pictures : nullptr;
}

PictureCaches& picturesFor(const QPainter& painter) {
    PictureCaches* own = windowPicturesOf(painter);
    return own ? *own : PictureCaches::current();
}

}  // namespace vorlen
