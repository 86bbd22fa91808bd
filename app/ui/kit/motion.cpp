/*
 * Provides a process-wide switch that makes animations instant, cubic easing curves, and
 * Animation, a 0-to-1 value timed by the scheduler's clock. start() and loop() record a start time
 * and, with motion on, register a 16 ms ticker. tick() repaints through onFrame and ends a finite
 * run. value() works its result out from the elapsed time on each call instead of storing it.
 */
#include "app/ui/kit/motion.h"

#include <QPointF>

namespace vorlen {
namespace {

// The switch is read only when start() or loop() runs, so animations that are already running keep
// going when it changes.
bool motionOn = true;
constexpr qint64 kFrameMs = 16;

}  // namespace

bool Motion::enabled() {
    return motionOn;
}

void Motion::setEnabled(bool on) {
    motionOn = on;
}

QEasingCurve Motion::cubic(qreal x1, qreal y1, qreal x2, qreal y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

QEasingCurve Motion::easeOut() {
    return cubic(0, 0, 0.58, 1);
}

QEasingCurve Motion::easeInOut() {
    return cubic(0.42, 0, 0.58, 1);
}

Animation::Animation(std::function<void()> onFrame) : _onFrame(std::move(onFrame)) {}

void Animation::start(qint64 durationMs, QEasingCurve curve) {
    _curve = std::move(curve);
    _durationMs = durationMs;
    _looping = false;
    _started = true;
    // With motion off or no duration, the animation is finished at once, value() returns 1, and no
    // ticker runs.
    _finished = !Motion::enabled() || durationMs <= 0;
    _startMs = Scheduler::instance().nowMs();
    _ticker = _finished ? TimerHandle() : Scheduler::instance().every(kFrameMs, [this] { tick(); });
    // An immediate frame paints the starting value without waiting for the first tick.
    if (_onFrame) _onFrame();
}

void Animation::loop(qint64 periodMs) {
    _curve = QEasingCurve(QEasingCurve::Linear);
    _durationMs = periodMs;
    _looping = true;
    _started = true;
    _finished = false;
    _startMs = Scheduler::instance().nowMs();
    // With motion off, a loop gets no ticker, so no frames are requested.
    _ticker = Motion::enabled() ? Scheduler::instance().every(kFrameMs, [this] { tick(); })
                                : TimerHandle();
    if (_onFrame) _onFrame();
}

void Animation::stop() {
    // Stopping only cancels the ticker: _finished stays as it was, and value() still follows the
    // clock.
    _ticker.cancel();
}

qreal Animation::value() const {
    if (!_started) return 0;
    if (_finished) return 1;
    const qint64 elapsed = Scheduler::instance().nowMs() - _startMs;
    if (_looping) {
        if (_durationMs <= 0) return 0;
        // The phase wraps every period. For example, a period of 1000 ms at 2500 ms elapsed gives
        // 0.5.
        return qreal(elapsed % _durationMs) / qreal(_durationMs);
    }
    return _curve.valueForProgress(qBound<qreal>(0, qreal(elapsed) / qreal(_durationMs), 1));
}

void Animation::tick() {
    if (!_looping && Scheduler::instance().nowMs() - _startMs >= _durationMs) {
        _finished = true;
        // After the last tick, value() returns exactly 1, and the call below draws that final
        // frame.
        _ticker.cancel();
    }
    if (_onFrame) _onFrame();
}

}  // namespace vorlen
