#include "app/ui/paint/picture_caches.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <memory>

#include "app/core/virtual_scheduler.h"
#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_sprites.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/kit/paint.h"
#include "app/ui/paint/gaussian_blur.h"
#include "app/ui/table/seat_card.h"
#include "tests/support/own_pictures.h"
#include "tests/support/work_landed.h"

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

// A passing picture (a turned copy of an angle an animation went through) goes before every
// picture in use, unless it is drawn again; a smaller budget drops at once, and a picture put
// again after it was dropped is counted.
TEST(SpriteCache, PassingPicturesGoFirstAndDroppedOnesMadeAgainAreCounted) {
    const qsizetype one = filled(64).sizeInBytes();
    SpriteCache cache(3 * one);
    for (const char* key : {"rest1", "rest2"}) cache.put(QString::fromLatin1(key), filled(64));
    cache.put(QStringLiteral("passing"), filled(64), true);
    cache.put(QStringLiteral("drawn"), filled(64), true);
    // The newest passing picture stays: it was asked for.
    EXPECT_TRUE(cache.contains(QStringLiteral("drawn")));
    EXPECT_FALSE(cache.contains(QStringLiteral("passing")));
    EXPECT_FALSE(cache.find(QStringLiteral("drawn")).isNull());  // now in use
    cache.put(QStringLiteral("rest3"), filled(64));
    EXPECT_TRUE(cache.contains(QStringLiteral("drawn")));
    EXPECT_FALSE(cache.contains(QStringLiteral("rest1")));
    EXPECT_EQ(cache.madeAgain(), 0);
    cache.put(QStringLiteral("rest1"), filled(64));
    EXPECT_EQ(cache.madeAgain(), 1);

    cache.setBudget(one);
    EXPECT_EQ(cache.size(), 1);
    EXPECT_TRUE(cache.contains(QStringLiteral("rest1")));
}

// A passing picture takes only the room that pictures in use leave: with none left, it is not
// kept, and the pictures in use stay.
TEST(SpriteCache, APassingPictureNeverPushesOutOneInUse) {
    const qsizetype one = filled(64).sizeInBytes();
    SpriteCache cache(2 * one);
    cache.put(QStringLiteral("rest1"), filled(64));
    cache.put(QStringLiteral("rest2"), filled(64));
    cache.put(QStringLiteral("passing"), filled(64), true);
    EXPECT_FALSE(cache.contains(QStringLiteral("passing")));
    EXPECT_TRUE(cache.contains(QStringLiteral("rest1")));
    EXPECT_TRUE(cache.contains(QStringLiteral("rest2")));
    EXPECT_EQ(cache.bytes(), 2 * one);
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
    VirtualScheduler clock;
    const ScopedScheduler installed(clock);
    const CardSprite sprite{filled(120), {}, 120, QStringLiteral("card")};
    QPointF origin;
    for (int centi = -3000; centi <= 3000; centi += 7) {
        // A resting card asks again at the next frame; that request starts the copy on the work
        // pool.
        CardSprites::turned(sprite, centi, &origin);
        clock.advance(16);
        CardSprites::turned(sprite, centi, &origin);
    }
    ASSERT_TRUE(test::allWorkLanded());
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

// A card sprite dropped from the full cards' cache is made again as a new picture: its turned
// copies are found all the same, not made and kept a second time.
TEST(PictureCaches, TurnedCardsOutliveTheirSpriteMadeAgain) {
    test::OwnPictures own;
    PictureCaches& caches = own.pictures;
    VirtualScheduler clock;
    const ScopedScheduler installed(clock);
    QPointF origin;
    const CardSprite first = CardSprites::back(CardBack(), 120);
    CardSprites::turned(first, 1500, &origin);
    // A paint of several rectangles asks once for each: a card passing through an angle is
    // not made.
    EXPECT_TRUE(CardSprites::turned(first, 1500, &origin).isNull());
    EXPECT_TRUE(caches.turnsMaking.isEmpty());
    // The request of a later frame starts the copy; a frame after it is made draws it.
    clock.advance(16);
    EXPECT_TRUE(CardSprites::turned(first, 1500, &origin).isNull());
    EXPECT_FALSE(caches.turnsMaking.isEmpty());
    ASSERT_TRUE(test::allWorkLanded());
    const QImage turned = CardSprites::turned(first, 1500, &origin);
    ASSERT_FALSE(turned.isNull());

    caches.cards.put(QStringLiteral("filler"), filled(2048));  // over the budget: all go
    ASSERT_EQ(caches.cards.size(), 1);
    const CardSprite again = CardSprites::back(CardBack(), 120);
    ASSERT_NE(again.image.cacheKey(), first.image.cacheKey());
    EXPECT_EQ(CardSprites::turned(again, 1500, &origin).cacheKey(), turned.cacheKey());
    EXPECT_EQ(caches.turned.size(), 1);
}

QImage paintedShadow(QSize canvas, const QRectF& shape, qreal radius, const Shadow& shadow) {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintShadow(painter, shape, radius, shadow);
    return image;
}

int largestDifference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            most = std::max(
                {most, std::abs(qAlpha(pa[x]) - qAlpha(pb[x])), std::abs(qRed(pa[x]) - qRed(pb[x])),
                 std::abs(qGreen(pa[x]) - qGreen(pb[x])), std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
        }
    }
    return most;
}

// A large panel's shadow is drawn from a small blurred picture with its sides stretched: it
// looks the same as the whole shape blurred, and panels of any size keep that one picture.
TEST(PictureCaches, LargeShadowsKeepOneSmallPictureAndLookTheSame) {
    test::OwnPictures own;
    PictureCaches& caches = own.pictures;
    struct Case {
        QRectF shape;
        qreal radius;
        Shadow shadow;
        bool longBothWays;  // longer than its corners and a middle, across and down
    };
    const QColor dark(0, 0, 0, 110);
    const Case cases[] = {
        {{60, 50, 500, 300}, 24, {dark, 24, {0, 10}}, true},           // a result panel
        {{150, 40, 300, 600}, 0, {dark, 40, {0, 12}, -6}, true},       // the table's stage
        {{40.4, 60.6, 420.3, 90.2}, 45.1, {dark, 12, {0, 3}}, false},  // a pill: one way
        {{100, 100, 60, 60}, 30, {dark, 8, {0, 3}}, false},            // a seat disc
    };
    for (const Case& c : cases) {
        caches.shadows = SpriteCache(PictureCaches::kShadowBudget);
        const QImage drawn = paintedShadow({640, 720}, c.shape, c.radius, c.shadow);
        // The whole shape blurred, as one picture.
        const QRectF shape =
            c.shape.adjusted(-c.shadow.spread, -c.shadow.spread, c.shadow.spread, c.shadow.spread)
                .translated(c.shadow.offset);
        const QSize size(qRound(shape.width()), qRound(shape.height()));
        const qreal sigma = c.shadow.blur * 0.57735 + 0.5;
        const int margin = int(std::ceil(3 * sigma));
        const qreal r = c.radius + c.shadow.spread;
        const QImage whole =
            softLayer(size + QSize(2 * margin, 2 * margin), sigma, [&](QPainter& p) {
                QPainterPath path;
                const qreal clamped = std::min({r, size.width() / 2.0, size.height() / 2.0});
                path.addRoundedRect(QRectF(margin, margin, size.width(), size.height()), clamped,
                                    clamped);
                p.fillPath(path, c.shadow.color);
            });
        QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter(&expected).drawImage(
            QPointF(std::round(shape.left() - margin), std::round(shape.top() - margin)), whole);
        EXPECT_LE(largestDifference(drawn, expected), 2)
            << c.shape.width() << "x" << c.shape.height();
        EXPECT_EQ(caches.shadows.size(), 1);
        EXPECT_LE(caches.shadows.bytes(), whole.sizeInBytes());
        if (!c.longBothWays) continue;
        EXPECT_LT(caches.shadows.bytes(), whole.sizeInBytes() / 2);
        // A panel of another size keeps the same picture.
        paintedShadow({640, 720}, c.shape.adjusted(0, 0, 40, 30), c.radius, c.shadow);
        EXPECT_EQ(caches.shadows.size(), 1);
    }
}

// A seat's glow moves for 200 ms when the turn comes or goes: every frame of it blurred anew
// would fill the shadows' cache with pictures drawn once. Only the looks it rests at are kept.
TEST(PictureCaches, MovingSeatGlowsKeepOnlyTheShadowsTheyRestAt) {
    test::OwnPictures own;
    PictureCaches& caches = own.pictures;
    const VorlenTheme& theme = VorlenTheme::classicCasino();
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    SeatCard card;
    PlayerSeatRound seat;
    qint64 now = 1000;
    card.update(seat, {}, theme, now);
    for (int turn = 0; turn < 12; ++turn) {
        seat.isTurn = !seat.isTurn;
        card.update(seat, {}, theme, now);
        for (int frame = 0; frame < 16; ++frame, now += 16) {
            image.fill(Qt::transparent);
            QPainter painter(&image);
            card.paint(painter, QRectF(40, 20, 120, 160), theme, AppText::current(), {}, 1, now);
        }
    }
    EXPECT_LE(caches.shadows.size(), 2);
}

}  // namespace
}  // namespace vorlen
