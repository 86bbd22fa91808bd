/*
 * Colour arithmetic for legibility: contrastRatio compares the relative luminance of two colours,
 * legibleOn steps an ink's lightness until it reaches a ratio against a ground, and composite
 * flattens a translucent colour onto an opaque one.
 */
#include "app/ui/kit/contrast.h"

#include <algorithm>
#include <cmath>

#include "app/ui/kit/paint.h"

namespace vorlen {

namespace {

double channel(float value) {
    return value <= 0.03928f ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color) {
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleOn(const QColor& ink, const QColor& ground, double ratio) {
    // A ground brighter than 0.4 luminance pushes the ink darker, anything else lighter.
    const qreal step = luminance(ground) > 0.4 ? -0.02 : 0.02;
    QColor shown = ink;
    // At most 50 steps of 0.02, so the result can fall short of the ratio when shifting lightness
    // cannot reach it.
    for (int i = 0; i < 50 && contrastRatio(shown, ground) < ratio; ++i) {
        shown = shiftLightness(shown, step);
    }
    return shown;
}

QColor composite(const QColor& top, const QColor& ground) {
    const float a = top.alphaF();
    // The result has no alpha of its own, so it is opaque.
    return QColor::fromRgbF(top.redF() * a + ground.redF() * (1 - a),
                            top.greenF() * a + ground.greenF() * (1 - a),
                            top.blueF() * a + ground.blueF() * (1 - a));
}

}  // namespace vorlen
