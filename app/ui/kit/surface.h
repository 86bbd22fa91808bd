#pragma once

#include <QBrush>
#include <QColor>
#include <QRectF>

class QPainter;

namespace vorlen {

// A rounded surface filling `rect` with its border inside it: `fill` (a colour or a gradient,
// none for no fill), then the border when `border` is set and `borderWidth` positive. Gives the
// box inside the border's middle line.
QRectF paintSurface(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill,
                    const QColor& border, qreal borderWidth);

}  // namespace vorlen
