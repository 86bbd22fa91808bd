#pragma once

#include <QWidget>

#include <functional>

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

private:
    void place();

    QWidget* _panel;
    bool _sheet;
    OverlayStyle _style;
    std::function<void()> _onDismiss;
    Animation _entrance;
};

}  // namespace vorlen
