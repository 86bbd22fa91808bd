/*
 * Helpers for moving the focus without changing its look. Disabling a control parks any focus
 * inside it on its window and records the former holder in a WaitingFocus child of the control.
 * Enabling the control again deletes that record and hands the focus back, but only while the
 * window still holds it. Each move goes through focusKeepingRing, which puts the window's
 * keyboard-focus mark back after setFocus.
 */
#include "app/ui/kit/busy_focus.h"

#include <QPointer>
#include <QWidget>

namespace vorlen {
namespace {

// Remembers, on the disabled control, which of its widgets had the focus.
class WaitingFocus : public QObject {
public:
    // Parented to the control, so the record is deleted with it; the QPointer turns null if the
    // focused widget is destroyed.
    WaitingFocus(QWidget* control, QWidget* hadFocus) : QObject(control), focused(hadFocus) {
        setObjectName(kName);
    }

    static constexpr const char* kName = "vorlen.waitingFocus";
    QPointer<QWidget> focused;
};

// The widget of `inside` that has its window's focus, if any.
QWidget* focusIn(QWidget* inside) {
    QWidget* focused = inside->window()->focusWidget();
    // Counts the widget itself as well as its descendants.
    return focused && (focused == inside || inside->isAncestorOf(focused)) ? focused : nullptr;
}

}  // namespace

void focusKeepingRing(QWidget* widget) {
    QWidget* window = widget->window();
    // The keyboard-focus mark is saved and restored because setFocus may change it.
    const bool ring = window->testAttribute(Qt::WA_KeyboardFocusChange);
    widget->setFocus(Qt::OtherFocusReason);
    window->setAttribute(Qt::WA_KeyboardFocusChange, ring);
}

void parkFocusOutOf(QWidget* leaving) {
    if (focusIn(leaving)) focusKeepingRing(leaving->window());
}

void setEnabledKeepingFocus(QWidget* control, bool enabled) {
    auto* waiting =
        control->findChild<WaitingFocus*>(WaitingFocus::kName, Qt::FindDirectChildrenOnly);
    if (!enabled) {
        // Only the first disable records the holder; a repeated disable keeps the original record.
        if (QWidget* focused = focusIn(control); focused && !waiting) {
            new WaitingFocus(control, focused);
            parkFocusOutOf(control);
        }
        control->setEnabled(false);
        return;
    }
    control->setEnabled(true);
    if (!waiting) return;
    const QPointer<QWidget> focused = waiting->focused;
    delete waiting;
    QWidget* window = control->window();
    // If the window no longer holds the focus itself, the user has moved it elsewhere and it stays
    // there.
    if (focused && window->focusWidget() == window && focused->isEnabled() &&
        focused->isVisible()) {
        focusKeepingRing(focused);
    }
}

}  // namespace vorlen
