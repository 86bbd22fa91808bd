/*
 * Blurs one opaque white pixel at the centre of a transparent 41x41 premultiplied image with
 * gaussianBlur at radius 3. The centre must drop below full alpha, the blur must spread evenly and
 * fade with distance, and the alpha sum must stay near 255.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "app/ui/paint/gaussian_blur.h"

namespace vorlen {
namespace {

TEST(GaussianBlur, SpreadsAPointEvenlyAndKeepsItsWeight) {
    QImage image(41, 41, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixel(20, 20, qRgba(255, 255, 255, 255));
    gaussianBlur(image, 3);
    EXPECT_LT(qAlpha(image.pixel(20, 20)), 255);
    // Pixels three away on either side must match, across and down.
    EXPECT_EQ(image.pixel(17, 20), image.pixel(23, 20));
    EXPECT_EQ(image.pixel(20, 17), image.pixel(20, 23));
    EXPECT_GT(qAlpha(image.pixel(20, 20)), qAlpha(image.pixel(22, 20)));
    int total = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            total += qAlpha(image.pixel(x, y));
            ASSERT_LE(qRed(image.pixel(x, y)), qAlpha(image.pixel(x, y)));  // stays premultiplied
        }
    EXPECT_NEAR(total, 255, 40);  // rounding of many small values
}

}  // namespace
}  // namespace vorlen
