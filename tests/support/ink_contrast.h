#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vorlen::test {

// How far the text in `image` stands out: the strongest pixel against the commonest colour
// (the background the text is painted on).
double inkContrast(const QImage& image);
// The colour of that strongest pixel: the text's own colour where it is fully inked.
QColor strongestInk(const QImage& image);
// The strongest ink of a diamond pill's number: the pill's right half, past the diamond.
QColor numberInk(QWidget& pill);
// How far apart two colours are: the sum of their channels' differences.
int colourDistance(const QColor& a, const QColor& b);

}  // namespace vorlen::test
