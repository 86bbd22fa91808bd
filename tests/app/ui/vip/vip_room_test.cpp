/*
 * Tests VipRoom's inset, its darkened backdrop image and how much of the room picture it keeps.
 * backdrop paints VipRoom::image(darkness) into a transparent 120x150 canvas, and brightest
 * returns the largest grey value in an image, so 0 means fully black.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/ui/cards/card_art.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/vip/vip_room.h"
#include "tests/support/own_pictures.h"

namespace vorlen {
namespace {

QImage backdrop(double darkness) {
    QImage image(120, 150, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    VipRoom::image(darkness).paint(p, QRectF(0, 0, 120, 150));
    return image;
}

int brightest(const QImage& image) {
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) best = std::max(best, qGray(image.pixel(x, y)));
    return best;
}

TEST(VipRoom, InsetIsFourAndAHalfPercentWithinTenToTwentyEight) {
    // The inset is 4.5% of the size, clamped to [10, 28]: 100 gives 4.5 and so 10, 400 gives 18,
    // 1000 gives 45 and so 28, and 0 gives 10.
    EXPECT_DOUBLE_EQ(VipRoom::inset(100), 10);
    EXPECT_DOUBLE_EQ(VipRoom::inset(400), 18);
    EXPECT_DOUBLE_EQ(VipRoom::inset(1000), 28);
    EXPECT_DOUBLE_EQ(VipRoom::inset(0), 10);
}

TEST(VipRoom, DarknessIsClampedAndScalesEveryChannel) {
    ASSERT_FALSE(AssetImages::get(VipRoom::kRoomAsset).isNull());
    // Darkness is clamped to [0, 1] and becomes the image's opacity, so 1.5 paints fully black.
    EXPECT_DOUBLE_EQ(VipRoom::image(1.5).opacity(), 1);
    EXPECT_DOUBLE_EQ(VipRoom::image(-0.2).opacity(), 0);
    EXPECT_EQ(brightest(backdrop(1.5)), 0);
    const QImage plain = backdrop(-0.2);
    EXPECT_EQ(plain, backdrop(0));
    const QImage dark = backdrop(0.58);
    const QColor a = plain.pixelColor(60, 75);
    const QColor b = dark.pixelColor(60, 75);
    // Darkness 0.58 scales each channel by 1 - 0.58 = 0.42, within 2 for rounding.
    EXPECT_NEAR(b.green(), a.green() * 0.42, 2);
    EXPECT_NEAR(b.red(), a.red() * 0.42, 2);
}

// The room is decoded at 1440 x 1800 (10 MB): only its copy scaled to the window is kept.
TEST(VipRoom, KeepsOnlyTheRoomScaledToTheWindow) {
    // After one paint no asset entry is held, and rooms holds a single 120x150 copy at 4 bytes a
    // pixel (72000 bytes).
    test::OwnPictures own;
    EXPECT_GT(brightest(backdrop(0)), 0);
    EXPECT_EQ(own.pictures.assets.size(), 0);
    EXPECT_EQ(own.pictures.rooms.bytes(), QImage(120, 150, QImage::Format_ARGB32).sizeInBytes());
}

}  // namespace
}  // namespace vorlen
