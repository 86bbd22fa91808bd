/*
 * Supplies the screens' standard ease-out and ease-in curves; each curve is built once, on first
 * use, and its input is clamped to 0..1.
 */
#include "app/ui/table/table_motion.h"

#include "app/ui/kit/motion.h"

namespace vorlen {

double Ease::out(double t) {
    static const QEasingCurve curve = Motion::easeOut();
    return curve.valueForProgress(clamp01(t));
}

double Ease::in(double t) {
    static const QEasingCurve curve = Motion::cubic(0.42, 0, 1, 1);
    return curve.valueForProgress(clamp01(t));
}

}  // namespace vorlen
