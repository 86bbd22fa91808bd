/*
 * Finds where a shown image still differs from the expected one. Both images are converted to
 * ARGB32, and the result is the union of the 2 x 2 blocks whose four pixels each differ in some
 * channel by more than kLevels. If the sizes differ, the result covers both whole rectangles.
 */
#include "tests/support/stale_pixels.h"

#include <cstdlib>

namespace vorlen::test {
namespace {

constexpr int kLevels = 8;

// A difference of 9 in any one channel counts; a difference of 8 does not.
bool differs(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > kLevels || std::abs(qGreen(a) - qGreen(b)) > kLevels ||
           std::abs(qBlue(a) - qBlue(b)) > kLevels || std::abs(qAlpha(a) - qAlpha(b)) > kLevels;
}

}  // namespace

QRect staleArea(const QImage& shown, const QImage& expected) {
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    QRect stale;
    if (a.size() != b.size()) return a.rect() | b.rect();
    // Stops one row and one column short so that y + 1 and x + 1 stay inside the image.
    for (int y = 0; y + 1 < a.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* next = reinterpret_cast<const QRgb*>(a.constScanLine(y + 1));
        const auto* otherRow = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        const auto* otherNext = reinterpret_cast<const QRgb*>(b.constScanLine(y + 1));
        for (int x = 0; x + 1 < a.width(); ++x) {
            if (differs(row[x], otherRow[x]) && differs(row[x + 1], otherRow[x + 1]) &&
                differs(next[x], otherNext[x]) && differs(next[x + 1], otherNext[x + 1])) {
                stale |= QRect(x, y, 2, 2);
            }
        }
    }
    return stale;
}

}  // namespace vorlen::test
