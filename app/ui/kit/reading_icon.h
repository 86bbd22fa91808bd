#pragma once

#include <QColor>
#include <QRectF>

#include "app/ui/kit/icons.h"

class QPainter;

namespace vorlen {

// Draws an icon that points along the reading direction (send): as drawn in left-to-right text,
// mirrored about the box's centre in right-to-left text.
void paintReadingIcon(QPainter& painter, Icon icon, const QRectF& box, const QColor& color,
                      Qt::LayoutDirection direction);

}  // namespace vorlen
