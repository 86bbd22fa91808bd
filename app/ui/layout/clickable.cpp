/*
 * Filters the child's events, turning Enter and Leave into one onHover call per change while
 * enabled, and switches the child's cursor with the enabled state.
 */
#include "app/ui/layout/clickable.h"

#include <QEvent>
#include <QWidget>

namespace vorlen {

Clickable::Clickable(QWidget* child, std::function<void(bool)> onHover, bool enabled)
    : QObject(child), _child(child), _onHover(std::move(onHover)), _enabled(!enabled) {
    child->setAttribute(Qt::WA_Hover);
    child->installEventFilter(this);
    setEnabled(enabled);
}

void Clickable::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (enabled) {
        _child->setCursor(Qt::PointingHandCursor);
    } else {
        _child->unsetCursor();
        // Disabling while the pointer is inside reports a leave, so the listener is not left in
        // the hover state.
        if (_inside && _onHover) _onHover(false);
        _inside = false;
    }
}

bool Clickable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _child && _enabled) {
        const bool enter = event->type() == QEvent::Enter;
        const bool leave = event->type() == QEvent::Leave;
        if ((enter && !_inside) || (leave && _inside)) {
            _inside = enter;
            if (_onHover) _onHover(enter);
        }
    }
    // The filter never consumes an event, so clicks still reach the child.
    return QObject::eventFilter(watched, event);
}

}  // namespace vorlen
