#include <gtest/gtest.h>

#include <QPainter>

#include "app/ui/table/premium_table_painter.h"

namespace vorlen {
namespace {

QImage paintTable(const TableConfig& config, QSize size = {600, 900}, const QImage& felt = {}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    PremiumTablePainter painter;
    painter.setConfig(config);
    painter.setImage(felt);
    QPainter p(&image);
    painter.paint(p, QSizeF(size));
    return image;
}

bool isRed(const QColor& c) {
    return c.red() > 150 && c.green() < 80 && c.blue() < 80;
}
bool isGreen(const QColor& c) {
    return c.green() > 100 && c.red() < 60;
}

// In the 600 x 900 normal table the felt runs from (51, 51) to (549, 849) and the crescent's
// lowest point is at (300, 543).
TEST(PremiumTablePainter, NormalFeltIsTheFlagFieldWithItsEmblem) {
    const QImage table = paintTable(TableConfig::normal());
    EXPECT_TRUE(isRed(table.pixelColor(300, 110)));  // upper band
    EXPECT_TRUE(isRed(table.pixelColor(300, 790)));  // lower band
    EXPECT_TRUE(isGreen(table.pixelColor(300, 250)));
    const QColor crescent = table.pixelColor(300, 535);
    EXPECT_GT(crescent.red(), 200);
    EXPECT_GT(crescent.green(), 170);
    EXPECT_LT(crescent.blue(), 80);
    EXPECT_LT(qAlpha(table.pixel(0, 0)), 40);  // outside the rounded table: only a trace of shadow
}

TEST(PremiumTablePainter, EmblemFadesWithItsOpacityAndVanishesAtOnePercent) {
    const QColor full = paintTable(TableConfig::normal()).pixelColor(300, 535);
    const QColor faded =
        paintTable(TableConfig::normal().withEmblemOpacity(0.34)).pixelColor(300, 535);
    const QColor gone =
        paintTable(TableConfig::normal().withEmblemOpacity(0.01)).pixelColor(300, 535);
    EXPECT_TRUE(isGreen(gone));
    // 34 % of the way from the green ground to the gold.
    EXPECT_NEAR(faded.red(), gone.red() + 0.34 * (full.red() - gone.red()), 4);
    EXPECT_NEAR(faded.blue(), gone.blue() + 0.34 * (full.blue() - gone.blue()), 4);
    EXPECT_EQ(paintTable(TableConfig::normal().withEmblemOpacity(0.01)),
              paintTable(TableConfig::normal().withEmblemOpacity(0)));
}

TEST(PremiumTablePainter, VipFeltIsRadialWithoutItsPictureAndThePictureOnceLoaded) {
    const QImage plain = paintTable(TableConfig::vip());
    EXPECT_FALSE(isRed(plain.pixelColor(300, 110)));  // never the flag field
    EXPECT_TRUE(isGreen(plain.pixelColor(300, 250)));

    QImage blue(40, 40, QImage::Format_ARGB32_Premultiplied);
    blue.fill(QColor(0, 0, 255));
    const QColor pictured = paintTable(TableConfig::vip(), {600, 900}, blue).pixelColor(300, 250);
    EXPECT_GT(pictured.blue(), 120);  // blue under the 28 % veil and the light spot
    EXPECT_LT(pictured.green(), 60);
}

TEST(PremiumTablePainter, EveryPaintIsIdenticalSoTheRailNeverShimmers) {
    EXPECT_EQ(paintTable(TableConfig::normal(), {390, 700}),
              paintTable(TableConfig::normal(), {390, 700}));
}

TEST(PremiumTablePainter, RepaintsOnlyForAnotherLookOrPicture) {
    PremiumTablePainter painter;
    painter.setConfig(TableConfig::normal());
    EXPECT_FALSE(painter.shouldRepaint(TableConfig::normal(), QImage()));
    EXPECT_TRUE(painter.shouldRepaint(TableConfig::normal().withEmblemOpacity(0.5), QImage()));
    QImage picture(4, 4, QImage::Format_RGB32);
    EXPECT_TRUE(painter.shouldRepaint(TableConfig::normal(), picture));
}

}  // namespace
}  // namespace vorlen

namespace vorlen {
namespace {

// The first frames at an opacity are painted layer by layer; once it settles they come from one
// flattened bitmap. Both must look the same.
TEST(PremiumTablePainter, FlattenedFramesMatchLayeredFrames) {
    PremiumTablePainter painter;
    painter.setConfig(TableConfig::vip().withEmblemOpacity(0.5));
    std::vector<QImage> frames;
    for (int i = 0; i < 3; ++i) {
        QImage image(300, 420, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        painter.paint(p, QSizeF(300, 420));
        frames.push_back(image);
    }
    for (int y = 0; y < 420; y += 7)
        for (int x = 0; x < 300; x += 7) {
            ASSERT_NEAR(qGray(frames[0].pixel(x, y)), qGray(frames[2].pixel(x, y)), 1)
                << x << "," << y;
            ASSERT_NEAR(qAlpha(frames[0].pixel(x, y)), qAlpha(frames[2].pixel(x, y)), 1)
                << x << "," << y;
        }
}

}  // namespace
}  // namespace vorlen
