#include "app/ui/paint/picture_caches.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_sprites.h"
#include "app/ui/cards/card_views.h"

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

TEST(PictureCaches, EachScopeHasItsOwnAndGivesThePreviousBack) {
    PictureCaches* outside = &PictureCaches::current();
    {
        ScopedCardArt first;
        EXPECT_EQ(&PictureCaches::current(), &first.pictures());
        {
            ScopedCardArt second;
            EXPECT_EQ(&PictureCaches::current(), &second.pictures());
            PictureCaches window;
            {
                const PictureCaches::Use use(&window);
                EXPECT_EQ(&PictureCaches::current(), &window);
            }
            const PictureCaches::Use none(nullptr);
            EXPECT_EQ(&PictureCaches::current(), &second.pictures());
        }
        EXPECT_EQ(&PictureCaches::current(), &first.pictures());
    }
    EXPECT_EQ(&PictureCaches::current(), outside);
}

// Cards come to rest at angles that vary from deal to deal: the turned copies repeat on a
// quarter-degree grid and stay within their budget however many angles a session shows.
TEST(PictureCaches, TurnedCardsRepeatOnAQuarterDegreeGridWithinTheirBudget) {
    ScopedCardArt scope;
    PictureCaches& caches = scope.pictures();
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
