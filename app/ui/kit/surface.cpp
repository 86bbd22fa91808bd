/*
 * Paints a rounded box inset by half the border width, so that the stroke lies wholly inside the
 * given rect.
 */
#include "app/ui/kit/surface.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/kit/paint.h"

namespace vorlen {

QRectF paintSurface(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill,
                    const QColor& border, qreal borderWidth) {
    // Example: a 100 by 40 rect with a border of 2 gives a 98 by 38 box, and the 2-wide stroke
    // centred on its edge reaches exactly the rect's edges.
    const qreal inset = borderWidth / 2;
    const QRectF box = rect.adjusted(inset, inset, -inset, -inset);
    const QPainterPath path = roundedRect(box, radius);
    if (fill.style() != Qt::NoBrush) painter.fillPath(path, fill);
    if (border.isValid() && borderWidth > 0) {
        painter.strokePath(path, QPen(border, borderWidth));
    }
    return box;
}

}  // namespace vorlen
