/*
 * Checks the look of each gift: a rarity band picked from the catalogue price sets travel, arc,
 * dots, glow, blur, ring, scale and arrival sound, and some gifts then override single fields. It
 * also checks that art comes only from the emoji and VIP image catalogues, that every lookup
 * builds a fresh object, the catalogue order, prices and labels, and the flight timing derived
 * from travel.
 */
#include <gtest/gtest.h>

#include "app/game/gift_catalogue.h"
#include "app/game/gift_visuals.h"

namespace vorlen {
namespace {

using std::chrono::milliseconds;

// One row of expected look; its fields mirror the fx members, scale and arrival sound of what
// giftVisualsFor returns.
struct Expected {
    const char* id;
    milliseconds travel;
    double arc;
    double spin;
    int trailDots;
    int burstDots;
    QRgb glow;
    bool motionBlur;
    bool shockRing;
    double scale;
    GameSound arrive;
};

// The effective look of every gift: rarity from the price, then the gift's own touches.
TEST(GiftVisualsTest, EveryGiftTakesItsRarityAndOverride) {
    // Rose and tea share one band but differ in arc and glow, and only rose spins; sweet and crown
    // share a band but only crown has a shock ring; car travels faster and flatter than camel. An
    // id outside both catalogues gets the 1320 ms band with its own glow and no ring.
    const Expected table[] = {
        {"rose", milliseconds(1100), 0.4, 0.5, 10, 8, 0xFFFF8FB1, false, false, 1.0,
         GameSound::giftArrive},
        {"tea", milliseconds(1100), 0.24, 0, 10, 8, 0xFFE0B072, false, false, 1.0,
         GameSound::giftArrive},
        {"sweet", milliseconds(1320), 0.36, 0, 15, 14, 0xFFFF9ED8, true, false, 1.15,
         GameSound::giftArrive},
        {"crown", milliseconds(1320), 0.36, 0, 15, 14, 0xFFFFD277, true, true, 1.15,
         GameSound::giftArrive},
        {"camel", milliseconds(1680), 0.5, 0, 21, 22, 0xFFE8C79A, true, true, 1.32,
         GameSound::giftArriveEpic},
        {"car", milliseconds(1250), 0.22, 0, 21, 22, 0xFF8FD8FF, true, true, 1.32,
         GameSound::giftArriveEpic},
        {"vip_flower", milliseconds(2050), 0.52, 1.5, 27, 30, 0xFFFFD277, true, true, 1.5,
         GameSound::giftArriveLegendary},
        {"vip_box", milliseconds(2050), 0.52, 1.5, 27, 30, 0xFFFFD277, true, true, 1.5,
         GameSound::giftArriveLegendary},
        {"vip_pitcher", milliseconds(2050), 0.52, 1.5, 27, 30, 0xFFFFD277, true, true, 1.5,
         GameSound::giftArriveLegendary},
        {"../../etc/passwd", milliseconds(1320), 0.36, 0, 15, 14, 0xFF7FC4FF, true, false, 1.15,
         GameSound::giftArrive},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.id);
        const auto v = giftVisualsFor(QString::fromUtf8(e.id));
        EXPECT_EQ(v->id, QString::fromUtf8(e.id));
        EXPECT_EQ(v->fx.travel, e.travel);
        EXPECT_DOUBLE_EQ(v->fx.arc, e.arc);
        EXPECT_DOUBLE_EQ(v->fx.spin, e.spin);
        EXPECT_EQ(v->fx.trailDots, e.trailDots);
        EXPECT_EQ(v->fx.burstDots, e.burstDots);
        EXPECT_EQ(v->fx.glow.rgba(), e.glow);
        EXPECT_EQ(v->fx.motionBlur, e.motionBlur);
        EXPECT_EQ(v->fx.shockRing, e.shockRing);
        EXPECT_DOUBLE_EQ(v->scale, e.scale);
        // Every gift launches with the same sound; only the arrival sound follows the band.
        EXPECT_EQ(v->launchSound, GameSound::giftLaunch);
        EXPECT_EQ(v->arriveSound, e.arrive);
    }
}

TEST(GiftVisualsTest, ArtComesFromTheCataloguesOnly) {
    EXPECT_EQ(giftVisualsFor("camel")->art, GiftArt(GiftEmoji{"🐪"}));
    EXPECT_EQ(giftVisualsFor("vip_box")->art, GiftArt(GiftImage{"assets/VIP/gift_box.png"}));
    // A foreign id never turns into a picture path, whatever it looks like.
    EXPECT_EQ(giftVisualsFor("assets/VIP/gift_box.png")->art, GiftArt(GiftEmoji{"🎁"}));
    // An empty id also gets the generic gift emoji.
    EXPECT_EQ(giftVisualsFor("")->art, GiftArt(GiftEmoji{"🎁"}));

    EXPECT_EQ(giftEmoji("rose"), QStringLiteral("🌹"));
    EXPECT_EQ(giftEmoji("vip_box"), std::nullopt);
    EXPECT_EQ(vipGiftAsset("vip_box"), QStringLiteral("assets/VIP/gift_box.png"));
    EXPECT_EQ(vipGiftAsset("rose"), std::nullopt);
    // The VIP asset lookup is case-sensitive, so an upper-case id finds nothing.
    EXPECT_EQ(vipGiftAsset("VIP_BOX"), std::nullopt);
}

// Ids come from the server: each call makes its own look, so nothing of them is kept.
TEST(GiftVisualsTest, SameIdLooksTheSameWithoutSharingAnObject) {
    EXPECT_EQ(*giftVisualsFor("crown"), *giftVisualsFor("crown"));
    EXPECT_EQ(*giftVisualsFor("zz-unknown"), *giftVisualsFor("zz-unknown"));
    EXPECT_NE(*giftVisualsFor("crown"), *giftVisualsFor("tea"));
    // Equal looks, yet two calls return two distinct objects.
    EXPECT_NE(giftVisualsFor("crown").get(), giftVisualsFor("crown").get());
}

TEST(GiftVisualsTest, CatalogueOrderPricesAndLabels) {
    const char* ids[] = {"rose", "tea", "sweet", "crown", "camel", "car"};
    const int prices[] = {5, 10, 20, 50, 100, 200};
    ASSERT_EQ(giftCatalogue().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(giftCatalogue()[i].id, ids[i]);
        EXPECT_EQ(giftCatalogue()[i].price, prices[i]);
    }
    // The label comes from the localisation passed in, so one catalogue entry reads differently
    // per language.
    EXPECT_EQ(giftCatalogue()[5].label(AppLocalizationsFr()), QStringLiteral("Voiture"));
    EXPECT_EQ(giftCatalogue()[5].label(AppLocalizationsAr()), QStringLiteral("سيّارة"));
    EXPECT_EQ(vipGiftCatalogue()[2].label(AppLocalizationsAr()), QStringLiteral("بَراد VIP"));
}

TEST(GiftVisualsTest, FlightTimings) {
    GiftFlight common{.id = 1, .toSeat = 2, .visuals = giftVisualsFor("tea")};
    // The total is travel plus 900 ms: 1100 + 900 = 2000, and 1100 / 2000 = 0.55 of the flight is
    // travel; for the legendary band, 2050 + 900 = 2950.
    EXPECT_EQ(common.total(), milliseconds(2000));
    EXPECT_DOUBLE_EQ(common.travelFraction(), 0.55);
    GiftFlight legendary{.id = 2, .toSeat = 1, .visuals = giftVisualsFor("vip_pitcher")};
    EXPECT_EQ(legendary.total(), milliseconds(2950));
    EXPECT_DOUBLE_EQ(legendary.travelFraction(), 2050.0 / 2950.0);
}

TEST(GiftVisualsTest, CopyWithKeepsDotsAndBlur) {
    // copyWith replaces only the glow and the travel named in the initialiser; arc stays the epic
    // band's 0.44, which camel and car each override, and dots and blur are kept.
    const auto fx = giftFxOf(GiftRarity::epic).copyWith(Qt::red, {.travel = milliseconds(5)});
    EXPECT_EQ(fx.glow, QColor(Qt::red));
    EXPECT_EQ(fx.travel, milliseconds(5));
    EXPECT_DOUBLE_EQ(fx.arc, 0.44);
    EXPECT_EQ(fx.trailDots, 21);
    EXPECT_EQ(fx.burstDots, 22);
    EXPECT_TRUE(fx.motionBlur);
}

}  // namespace
}  // namespace vorlen
