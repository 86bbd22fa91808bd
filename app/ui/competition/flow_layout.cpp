/*
 * Places items in lines at the reading start, wrapping when the next item would pass the width.
 * One walk in place computes both the height for a width and, when applied, each item's geometry,
 * so the measured height and the final layout always agree. The layout owns its items and deletes
 * them when destroyed.
 */
#include "app/ui/competition/flow_layout.h"

#include <QStyle>
#include <QWidget>

namespace vorlen {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), _gap(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    _items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    // An out-of-range index returns null, which ends the destructor's loop once the list is empty.
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

// The minimum is the largest minimum of any one item, which is the narrowest the wrapping can work
// with.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
    return size;
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    place(rect, true);
}

int FlowLayout::place(const QRect& rect, bool apply) const {
    // Direction comes from the parent widget; without a parent, lines run left to right.
    const bool rtl = parentWidget() && parentWidget()->isRightToLeft();
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QLayoutItem* item : _items) {
        // Each item's width is capped at the rect width so one wide item cannot overflow the line.
        const QSize size = item->sizeHint().boundedTo(QSize(rect.width(), QWIDGETSIZE_MAX));
        // A line wraps only when it already holds an item, so an over-wide item still gets a line
        // to itself. For example, at width 100 with a gap of 8, items of width 60 and 60 give the
        // second x 68, and 128 is over 100, so it moves to the next line.
        if (x > 0 && x + size.width() > rect.width()) {
            x = 0;
            y += lineHeight + _gap;
            lineHeight = 0;
        }
        if (apply) {
            // In right-to-left text, x is measured from the right edge. With a right edge at 99, x
            // of 0 and a width of 60, the left edge is 40.
            const int left = rtl ? rect.right() + 1 - x - size.width() : rect.left() + x;
            item->setGeometry(QRect(QPoint(left, rect.top() + y), size));
        }
        x += size.width() + _gap;
        lineHeight = qMax(lineHeight, size.height());
    }
    // The height is the top of the last line plus that line's tallest item; with no items it is 0.
    return y + lineHeight;
}

}  // namespace vorlen
