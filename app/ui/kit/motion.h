#pragma once

#include <QEasingCurve>

#include <functional>

#include "app/core/scheduler.h"

namespace vorlen {

// The switch that makes every animation of the screens instant (tests, the gallery).
namespace Motion {
bool enabled();
void setEnabled(bool on);
// The standard ease-out curve (cubic 0, 0, 0.58, 1).
QEasingCurve easeOut();
// The ease-in-out curve (cubic 0.42, 0, 0.58, 1).
QEasingCurve easeInOut();
// A cubic Bézier easing through (0,0), (x1,y1), (x2,y2), (1,1).
QEasingCurve cubic(qreal x1, qreal y1, qreal x2, qreal y2);
}  // namespace Motion

// A value running from 0 to 1 on the scheduler's clock, calling onFrame about every 16 ms
// while it moves. With motion off it jumps to its end at once (a loop stays at its start).
class Animation {
public:
    explicit Animation(std::function<void()> onFrame);

    void start(qint64 durationMs, QEasingCurve curve = Motion::easeOut());
    // Runs for ever: value() is the phase 0..1 of the current period.
    void loop(qint64 periodMs);
    void stop();

    // The eased value; 0 before the first start.
    qreal value() const;
    bool running() const { return _ticker.active(); }
    bool started() const { return _started; }

private:
    void tick();

    std::function<void()> _onFrame;
    QEasingCurve _curve;
    qint64 _startMs = 0;
    qint64 _durationMs = 0;
    bool _looping = false;
    bool _started = false;
    bool _finished = false;
    TimerHandle _ticker;
};

}  // namespace vorlen
