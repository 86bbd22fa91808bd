/*
 * Answers whether a widget still exists and neither it nor any of its ancestors has been marked
 * closed.
 */
#include "app/ui/kit/still_shown.h"

#include <QVariant>

namespace vorlen {

namespace {

constexpr char kClosedProperty[] = "_vorlen_closed";

}  // namespace

StillShown::operator bool() const {
    for (const QWidget* w = _widget; w; w = w->parentWidget()) {
        if (w->property(kClosedProperty).toBool()) return false;
    }
    // The null check can come after the walk, because the walk ends at once when the pointer is
    // null.
    return !_widget.isNull();
}

void StillShown::markClosed(QWidget* widget) {
    if (widget) widget->setProperty(kClosedProperty, true);
}

}  // namespace vorlen
