#include "tests/support/ink_contrast.h"

#include <QColor>
#include <QHash>

#include <algorithm>

#include "app/ui/kit/contrast.h"

namespace vorlen::test {

double inkContrast(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        best = std::max(best, contrastRatio(QColor(it.key()), QColor(background)));
    }
    return best;
}

}  // namespace vorlen::test
