#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vorlen {

class PresenceLink;

// Whether the main window counts as in the foreground on the desktop: shown and not minimised.
// Losing the focus to another window does not change it. Lives as long as the window.
class WindowForeground : public QObject {
    Q_OBJECT
public:
    explicit WindowForeground(QWidget* window);

    static bool of(const QWidget& window) { return window.isVisible() && !window.isMinimized(); }
    bool foreground() const { return _foreground; }

    // Feeds the link the window's state now and at every change.
    static WindowForeground* drive(QWidget* window, PresenceLink& link);

Q_SIGNALS:
    void changed(bool foreground);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> _window;
    bool _foreground;
};

}  // namespace vorlen
