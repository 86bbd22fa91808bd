#include "app/ui/paint/picture_caches.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <memory>

#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_sprites.h"
#include "app/ui/cards/card_views.h"
#include "tests/support/own_pictures.h"

namespace vorlen {
namespace {

QImage filled(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TEST(SpriteCache, StaysWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    const qsizetype one = filled(64).sizeInBytes();
    SpriteCache cache(3 * one);
    for (int i = 0; i < 3; ++i) cache.put(QString::number(i), filled(64));
    EXPECT_FALSE(cache.find(QStringLiteral("0")).isNull());  // now the most recent
    cache.put(QStringLiteral("3"), filled(64));
    EXPECT_EQ(cache.bytes(), 3 * one);
    EXPECT_TRUE(cache.contains(QStringLiteral("0")));
    EXPECT_FALSE(cache.contains(QStringLiteral("1")));

    // Replacing an entry counts its bytes once; an entry alone over the budget is kept while
    // it is drawn, and goes with the next one.
    cache.put(QStringLiteral("3"), filled(64));
    EXPECT_EQ(cache.bytes(), 3 * one);
    cache.put(QStringLiteral("big"), filled(256));
    EXPECT_EQ(cache.size(), 1);
    cache.put(QStringLiteral("4"), filled(64));
    EXPECT_EQ(cache.bytes(), one);
}

// Paints nest their caches; one that ends out of order (two windows closed in the other order)
// takes only itself away, and once all have ended nothing is in use.
TEST(PictureCaches, UsesEndingInAnyOrderLeaveOnlyLiveCachesInUse) {
    EXPECT_EQ(PictureCaches::inUse(), nullptr);
    PictureCaches first;
    PictureCaches second;
    auto outer = std::make_unique<PictureCaches::Use>(&first);
    auto inner = std::make_unique<PictureCaches::Use>(&second);
    {
        const PictureCaches::Use none(nullptr);
        EXPECT_EQ(PictureCaches::inUse(), &second);
    }
    outer.reset();
    EXPECT_EQ(PictureCaches::inUse(), &second);
    auto third = std::make_unique<PictureCaches::Use>(&first);
    EXPECT_EQ(PictureCaches::inUse(), &first);
    inner.reset();
    EXPECT_EQ(PictureCaches::inUse(), &first);
    third.reset();
    EXPECT_EQ(PictureCaches::inUse(), nullptr);

    // Outside any, a picture is made and nothing keeps it.
    int made = 0;
    const auto make = [&] {
        ++made;
        return filled(8);
    };
    PictureCaches::cached(&PictureCaches::pieces, QStringLiteral("k"), make);
    PictureCaches::cached(&PictureCaches::pieces, QStringLiteral("k"), make);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(first.bytes() + second.bytes(), 0);
}

// Cards come to rest at angles that vary from deal to deal: the turned copies repeat on a
// quarter-degree grid and stay within their budget however many angles a session shows.
TEST(PictureCaches, TurnedCardsRepeatOnAQuarterDegreeGridWithinTheirBudget) {
    test::OwnPictures own;
    PictureCaches& caches = own.pictures;
    const QImage sprite = filled(120);
    QPointF origin;
    for (int centi = -3000; centi <= 3000; centi += 7) {
        // A resting card asks twice; the second request builds the copy.
        CardSprites::turned(sprite, centi, &origin);
        CardSprites::turned(sprite, centi, &origin);
    }
    EXPECT_LE(caches.turned.size(), 6000 / CardSprites::kTurnStepCentiDegrees + 1);
    EXPECT_LE(caches.turned.bytes(), PictureCaches::kTurnedBudget);
    EXPECT_EQ(CardSprites::quantisedAngle(1012), 1000);
    EXPECT_EQ(CardSprites::quantisedAngle(1013), 1025);
    EXPECT_EQ(CardSprites::quantisedAngle(-1013), -1025);
    EXPECT_EQ(CardSprites::quantisedAngle(12), 0);

    // Card sprites of many widths (window resizes) stay within the cards' budget.
    for (int width = 40; width < 400; width += 3) {
        CardSprites::back(CardBack(), width);
    }
    EXPECT_LE(caches.cards.bytes(), PictureCaches::kCardBudget);
    EXPECT_LE(caches.bytes(), PictureCaches::kCardBudget + PictureCaches::kTurnedBudget +
                                  PictureCaches::kRoomBudget + PictureCaches::kPieceBudget +
                                  PictureCaches::kAssetBudget);
}

}  // namespace
}  // namespace vorlen
