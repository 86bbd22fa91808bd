#pragma once

#include <QColor>
#include <QPointF>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vorlen {

// The curves of the table's animations, as functions of the linear progress 0..1.
namespace Ease {
inline double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}
inline double outCubic(double t) {
    t = clamp01(t);
    return 1 - std::pow(1 - t, 3);
}
inline double inCubic(double t) {
    t = clamp01(t);
    return t * t * t;
}
inline double inOutCubic(double t) {
    t = clamp01(t);
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}
// Overshoots a little before settling at 1.
inline double outBack(double t) {
    t = clamp01(t);
    constexpr double c1 = 1.70158;
    constexpr double c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
}
// The standard ease-out and ease-in of the screens.
double out(double t);
double in(double t);
}  // namespace Ease

// The progress 0..1 of an animation of `durationMs` started at `startMs`.
inline double progressAt(qint64 nowMs, qint64 startMs, qint64 durationMs) {
    if (durationMs <= 0) return 1;
    return Ease::clamp01(double(nowMs - startMs) / double(durationMs));
}

inline double lerpValue(double a, double b, double k) {
    return a + (b - a) * k;
}
inline QPointF lerpValue(QPointF a, QPointF b, double k) {
    return a + (b - a) * k;
}

// The per-channel blend of two colours, alpha included.
inline QColor lerpValue(const QColor& a, const QColor& b, double k) {
    return QColor::fromRgbF(
        float(lerpValue(a.redF(), b.redF(), k)), float(lerpValue(a.greenF(), b.greenF(), k)),
        float(lerpValue(a.blueF(), b.blueF(), k)), float(lerpValue(a.alphaF(), b.alphaF(), k)));
}

// A value that moves to each new target from wherever it is at that moment, so a target changed
// mid-flight bends the movement instead of jumping.
template <typename T>
class Tween {
public:
    using Curve = double (*)(double);

    explicit Tween(T value = {}) : _from(value), _to(value) {}

    T value(qint64 nowMs) const { return lerpValue(_from, _to, progress(nowMs)); }
    // How far the movement from `origin()` to `target()` is at `nowMs`, eased: 0 to 1.
    double progress(qint64 nowMs) const { return _curve(progressAt(nowMs, _startMs, _durationMs)); }
    const T& origin() const { return _from; }
    const T& target() const { return _to; }
    bool moving(qint64 nowMs) const { return nowMs < _startMs + _durationMs; }

    // Heads for `to` from the current value; nothing changes when it is the target already.
    void retarget(T to, qint64 nowMs, qint64 durationMs, Curve curve) {
        if (to == _to) return;
        _from = value(nowMs);
        _to = to;
        _startMs = nowMs;
        _durationMs = durationMs;
        _curve = curve;
    }
    void jump(T to) {
        _from = _to = to;
        _durationMs = 0;
    }

private:
    T _from;
    T _to;
    qint64 _startMs = 0;
    qint64 _durationMs = 0;
    Curve _curve = &Ease::clamp01;
};

}  // namespace vorlen
