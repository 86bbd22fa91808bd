#pragma once

#include <QColor>
#include <QImage>

namespace vorlen::test {

// How far the text in `image` stands out: the strongest pixel against the commonest colour
// (the background the text is painted on).
double inkContrast(const QImage& image);
// The colour of that strongest pixel: the text's own colour where it is fully inked.
QColor strongestInk(const QImage& image);
// How far apart two colours are: the sum of their channels' differences.
int colourDistance(const QColor& a, const QColor& b);

}  // namespace vorlen::test
