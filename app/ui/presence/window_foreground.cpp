/*
 * Tracks whether a window is shown and not minimised by filtering its show, hide and window-state
 * events, and emits changed only when that state actually flips. drive ties one watcher to a
 * PresenceLink: it pushes the current state first, then forwards each later change.
 */
#include "app/ui/presence/window_foreground.h"

#include <QEvent>

#include "app/net/live/presence_link.h"

namespace vorlen {

WindowForeground::WindowForeground(QWidget* window)
    : QObject(window), _window(window), _foreground(of(*window)) {
    window->installEventFilter(this);
}

WindowForeground* WindowForeground::drive(QWidget* window, PresenceLink& link) {
    auto* watch = new WindowForeground(window);
    link.setForeground(watch->foreground());
    QObject::connect(watch, &WindowForeground::changed, &link, &PresenceLink::setForeground);
    return watch;
}

bool WindowForeground::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            // The QPointer turns null once the window is destroyed, so the check stops reads of a
            // dead widget.
            if (_window && of(*_window) != _foreground) {
                _foreground = !_foreground;
                Q_EMIT changed(_foreground);
            }
            break;
        default:
            break;
    }
    // The filter only observes; every event still reaches the window.
    return QObject::eventFilter(watched, event);
}

}  // namespace vorlen
