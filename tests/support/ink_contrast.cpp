/*
 * Measures how text stands out in a rendered image. inkOf counts every exact pixel colour and
 * takes the commonest one as the background. It then takes the colour with the highest contrast
 * ratio against that background as the ink.
 */
#include "tests/support/ink_contrast.h"

#include <QColor>
#include <QHash>
#include <QWidget>

#include <algorithm>

#include "app/ui/kit/contrast.h"

namespace vorlen::test {

namespace {

struct Ink {
    QRgb background = 0;
    QRgb strongest = 0;
    double contrast = 1;
};

Ink inkOf(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    }
    Ink ink;
    // On a tie the colour met first in hash order stays the background.
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ink.background = it.key();
        }
    }
    // Starting from the background at ratio 1 means a one-colour image gives contrast 1 with the
    // background as its ink.
    ink.strongest = ink.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double contrast = contrastRatio(QColor(it.key()), QColor(ink.background));
        if (contrast > ink.contrast) {
            ink.contrast = contrast;
            ink.strongest = it.key();
        }
    }
    return ink;
}

}  // namespace

double inkContrast(const QImage& image) {
    return inkOf(image).contrast;
}

QColor strongestInk(const QImage& image) {
    return QColor(inkOf(image).strongest);
}

QColor numberInk(QWidget& pill) {
    // For a width of 41, half is 20, and the grab covers x 20 to 40, 21 pixels wide.
    const int half = pill.width() / 2;
    return strongestInk(pill.grab(QRect(half, 0, pill.width() - half, pill.height())).toImage());
}

int colourDistance(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

}  // namespace vorlen::test
