#pragma once

#include <QWidget>

#include "app/core/scheduler.h"
#include "app/ui/table/player_hand_fan.h"

namespace vorlen {

// The hand fan as a widget of its own size, for standalone use and tests. It forwards paint,
// mouse and key events to the PlayerHandFan it owns and repaints while the fan animates.
class PlayerHandFanWidget : public QWidget {
    Q_OBJECT
public:
    explicit PlayerHandFanWidget(QWidget* parent = nullptr);

    PlayerHandFan& fan() { return _fan; }
    void setParams(PlayerHandFan::Params params);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void changed();
    void tick();

    PlayerHandFan _fan;
    TimerHandle _ticker;
};

}  // namespace vorlen
