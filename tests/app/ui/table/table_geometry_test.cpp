/*
 * Checks the table's measures for a 600 by 900 table, the floor on the felt's corner for tiny
 * tables, that TableConfig's equality and hash change with each field, and that the painter's
 * lighten and darken move HSL lightness while staying within range.
 */
#include <gtest/gtest.h>

#include "app/ui/table/premium_table_painter.h"
#include "app/ui/table/table_geometry.h"

namespace vorlen {
namespace {

TEST(TableGeometry, NormalTableOfSixHundredByNineHundred) {
    const TableGeometry g = TableGeometry::of({600, 900}, TableConfig::normal());
    EXPECT_DOUBLE_EQ(g.minSide, 600);
    EXPECT_NEAR(g.rail, 51, 1e-9);
    EXPECT_NEAR(g.radius, 84, 1e-9);
    // The felt is the table inset by the rail on every side: 51 to 600 − 51 = 549 across, and 51
    // to 900 − 51 = 849 down.
    EXPECT_NEAR(g.felt.left(), 51, 1e-9);
    EXPECT_NEAR(g.felt.top(), 51, 1e-9);
    EXPECT_NEAR(g.felt.right(), 549, 1e-9);
    EXPECT_NEAR(g.felt.bottom(), 849, 1e-9);
    EXPECT_NEAR(g.feltRadius(), 48.3, 1e-9);
    EXPECT_NEAR(0.15 * g.felt.height(), 119.7, 1e-9);
    // The flag band starts 15% of the felt's height above its bottom: 849 − 0.15 × 798 = 729.3.
    EXPECT_NEAR(g.flagBottomBandTop(), 729.3, 1e-9);
    EXPECT_NEAR(0.155 * g.minSide, 93, 1e-9);  // crescent radius

    const TableGeometry vip = TableGeometry::of({600, 900}, TableConfig::vip());
    EXPECT_NEAR(vip.rail, 57, 1e-9);
    EXPECT_NEAR(vip.radius, 102, 1e-9);
}

TEST(TableGeometry, TinyTablesKeepAFeltCornerOfTwo) {
    // At 24 by 40 the felt corner is held at 2; one pixel wider lifts it above 2.
    EXPECT_DOUBLE_EQ(TableGeometry::of({24, 40}, TableConfig::normal()).feltRadius(), 2);
    EXPECT_GT(TableGeometry::of({25, 40}, TableConfig::normal()).feltRadius(), 2);
}

TEST(TableConfig, EqualityAndHashCoverEveryFieldIncludingTheEmblem) {
    const TableConfig normal = TableConfig::normal();
    TableConfig copy = normal;
    EXPECT_EQ(copy, normal);
    EXPECT_EQ(qHash(copy), qHash(normal));
    EXPECT_FALSE(normal.withEmblemOpacity(0.34) == normal);
    EXPECT_NE(qHash(normal.withEmblemOpacity(0.34)), qHash(normal));
    copy.spareFlagD = true;
    EXPECT_FALSE(copy == normal);
    EXPECT_FALSE(TableConfig::vip() == normal);
    EXPECT_EQ(TableConfig::vip().feltImage, QStringLiteral("assets/VIP/room_game_table.jpg"));
    // Setting the opacity back to 1.0 gives a config equal to normal.
    EXPECT_EQ(normal.withEmblemOpacity(0.34).withEmblemOpacity(1.0), normal);
}

TEST(PremiumTablePainter, LightenAndDarkenMoveHslLightnessWithinRange) {
    const QColor trim = QColor::fromRgba(0xFFD9B45B);
    EXPECT_NEAR(PremiumTablePainter::lighten(trim, 0.25).lightnessF(),
                std::min(1.0, trim.lightnessF() + 0.25), 0.01);
    // Darken with no amount lowers lightness by 0.3; white and black do not change.
    EXPECT_NEAR(PremiumTablePainter::darken(trim).lightnessF(), trim.lightnessF() - 0.3, 0.01);
    EXPECT_EQ(PremiumTablePainter::lighten(Qt::white, 0.5), QColor(Qt::white));
    EXPECT_EQ(PremiumTablePainter::darken(Qt::black), QColor(Qt::black));
}

}  // namespace
}  // namespace vorlen
