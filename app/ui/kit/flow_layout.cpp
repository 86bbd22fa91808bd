/*
 * Implements a wrapping layout over a list of layout items it owns. Both height-for-width and real
 * placement go through arrange. arrange first groups the visible items into lines that fit the
 * width, then walks those lines to compute positions; measuring passes apply=false so nothing
 * moves. sizeHint asks for everything on one line, while minimumSize is only the largest single
 * item plus margins.
 */
#include "app/ui/kit/flow_layout.h"

#include <QWidget>

namespace vorlen {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), _spacing(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items and deletes each one it takes, until takeAt returns null on the
// emptied list.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    _items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    // An out-of-range index gives null; the destructor's loop stops on that null.
    return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    // The rectangle's height is zero because breaking lines needs only the width.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // One line of everything: the width it would like.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : _items) {
        // Hidden items take no space and add no spacing.
        if (item->isEmpty()) continue;
        width += (width > 0 ? _spacing : 0) + item->sizeHint().width();
        height = qMax(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool rtl = parentWidget() ? parentWidget()->isRightToLeft() : false;
    struct Line {
        QList<QLayoutItem*> items;
        int width = 0;
        int height = 0;
    };
    QList<Line> lines(1);
    for (QLayoutItem* item : _items) {
        if (item->isEmpty()) continue;
        // Each hint is capped at the area width, so an over-wide item gets a line to itself at
        // full width instead of spilling past the edge.
        const QSize hint = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
        Line* line = &lines.last();
        // A line breaks only when it already holds an item. For example, at width 100 and spacing
        // 8, items of 50 and 50 need 50+8+50=108 > 100, so the second item starts a new line.
        if (!line->items.isEmpty() && line->width + _spacing + hint.width() > area.width()) {
            lines.append(Line{});
            line = &lines.last();
        }
        line->width += (line->items.isEmpty() ? 0 : _spacing) + hint.width();
        line->height = qMax(line->height, hint.height());
        line->items.append(item);
    }
    int y = area.top();
    for (const Line& line : lines) {
        if (line.items.isEmpty()) continue;
        // A centred line starts at half the leftover width: an area of 100 and a line of 58 start
        // at x = 21.
        int x = _centered ? (area.width() - line.width) / 2 : 0;
        for (QLayoutItem* item : line.items) {
            const QSize hint = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
            // Items in a line share its middle; right to left mirrors the line.
            const int left = rtl ? area.right() + 1 - x - hint.width() : area.left() + x;
            const int top = y + (line.height - hint.height()) / 2;
            if (apply) item->setGeometry(QRect(QPoint(left, top), hint));
            x += hint.width() + _spacing;
        }
        y += line.height + _spacing;
    }
    // The spacing added after the last line is taken back. With no visible items y never moves,
    // and the height is only the margins.
    const int used = y - area.top() - (y > area.top() ? _spacing : 0);
    const QMargins m = contentsMargins();
    return used + m.top() + m.bottom();
}

}  // namespace vorlen
