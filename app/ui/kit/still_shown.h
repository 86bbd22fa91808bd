#pragma once

#include <QPointer>
#include <QWidget>

namespace vorlen {

// The check a coroutine of a widget makes after every wait: true while the widget exists and
// the navigator has not closed it (a closed route is hidden at once and deleted later, so a
// pointer alone would still answer yes while the closing click runs).
//
//     const StillShown shown(this);
//     auto reply = co_await api.friends();
//     if (!shown) co_return;
class StillShown {
public:
    explicit StillShown(const QWidget* widget) : _widget(widget) {}
    explicit operator bool() const;

    // Called by the navigator on the content of every route it closes.
    static void markClosed(QWidget* widget);

private:
    QPointer<const QWidget> _widget;
};

}  // namespace vorlen
