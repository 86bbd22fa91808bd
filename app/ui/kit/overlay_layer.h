#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "app/ui/kit/motion.h"
#include "app/ui/kit/navigator.h"

namespace vorlen {

class GoldButton;

// The layer of one dialog or bottom sheet: a scrim over the page below and the panel, centred
// (dialog) or along the bottom edge (sheet). While it is the top route it keeps the keyboard:
// Tab cycles through the panel's controls only, Enter presses the focused button or the main
// action.
class OverlayLayer final : public QWidget {
    Q_OBJECT
public:
    OverlayLayer(QWidget* panel, bool sheet, OverlayStyle style, std::function<void()> onDismiss,
                 QWidget* parent);

    QWidget* panel() const { return _panel; }
    QRect panelRect() const;
    // Whether a tap beside it or Escape may close it; otherwise only its own buttons do.
    bool dismissible() const { return _style.dismissible; }
    // Focuses the panel's first control (or the layer when it has none).
    void takeFocus();
    bool focusNextPrevChild(bool next) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place();
    GoldButton* mainAction() const;
    // The panel's controls that Tab visits, in focus-chain order.
    QList<QWidget*> focusables() const;

    QWidget* _panel;
    bool _sheet;
    OverlayStyle _style;
    std::function<void()> _onDismiss;
    Animation _entrance;
    // A sheet dragged down by its background: where the drag began, and how far it went.
    std::optional<qreal> _dragStart;
    qreal _drag = 0;
};

}  // namespace vorlen
