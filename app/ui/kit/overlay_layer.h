#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "app/ui/kit/motion.h"
#include "app/ui/kit/navigator.h"

namespace vorlen {

// The layer of one dialog or bottom sheet: a scrim over the page below and the panel, centred
// (dialog) or along the bottom edge (sheet).
class OverlayLayer final : public QWidget {
    Q_OBJECT
public:
    OverlayLayer(QWidget* panel, bool sheet, OverlayStyle style, std::function<void()> onDismiss,
                 QWidget* parent);

    QWidget* panel() const { return _panel; }
    QRect panelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void place();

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
