#pragma once

#include <QImage>

namespace vorlen::test {

// How far the text in `image` stands out: the strongest pixel against the commonest colour
// (the background the text is painted on).
double inkContrast(const QImage& image);

}  // namespace vorlen::test
