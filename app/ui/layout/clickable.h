#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vorlen {

// Gives a widget the hand cursor and, when asked, reports the pointer entering (true) and
// leaving (false) it, once each. Taps still go to the widget itself. Disabled, it shows the
// normal cursor and reports nothing.
class Clickable final : public QObject {
    Q_OBJECT
public:
    Clickable(QWidget* child, std::function<void(bool)> onHover = {}, bool enabled = true);

    void setEnabled(bool enabled);
    bool enabled() const { return _enabled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _child;
    std::function<void(bool)> _onHover;
    bool _enabled;
    bool _inside = false;
};

}  // namespace vorlen
