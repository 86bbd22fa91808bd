#pragma once

#include <QColor>

namespace vorlen {

// The contrast ratio of two colours as readers perceive it, 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// `ink`, darkened on a light `ground` or lightened on a dark one just enough to stand out from
// it by `ratio`: an accent colour that reads on every palette's surfaces.
QColor legibleOn(const QColor& ink, const QColor& ground, double ratio);

// The least contrast of a disabled control's text (and of a disabled switch's knob): dimmed,
// still legible.
inline constexpr double kDisabledContrast = 3;

// The opaque colour seen where `top` (with its alpha) is painted over the opaque `ground`.
QColor composite(const QColor& top, const QColor& ground);

}  // namespace vorlen
