/*
 * Mirrors an icon for right-to-left text by flipping the painter about the box's centre.
 */
#include "app/ui/kit/reading_icon.h"

#include <QPainter>

namespace vorlen {

void paintReadingIcon(QPainter& painter, Icon icon, const QRectF& box, const QColor& color,
                      Qt::LayoutDirection direction) {
    if (direction != Qt::RightToLeft) {
        Icons::paint(painter, icon, box, color);
        return;
    }
    painter.save();
    // Each x maps to 2·cx − x: with a centre of 20, x 12 goes to 28.
    painter.translate(box.center().x() * 2, 0);
    painter.scale(-1, 1);
    Icons::paint(painter, icon, box, color);
    painter.restore();
}

}  // namespace vorlen
