/*
 * Checks the bid bar built from the legal actions after a coeur bid, and the words bidLabel gives
 * each bar option and each table bubble in French and in Arabic. The fixture holds one
 * localisation per language, used only as the string source passed to bidLabel.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/game/bid_texts.h"
#include "app/l10n/app_localizations.h"
#include "bidding.h"

namespace vorlen {
namespace {

class BidTexts : public ::testing::Test {
protected:
    const AppLocalizationsFr fr;
    const AppLocalizationsAr ar;
};

TEST_F(BidTexts, BarAfterACoeurBidBySeatThree) {
    BiddingState bidding = createBidding(2);  // seat 3 speaks first
    applyBidAction(bidding, BidAction::make(Bid::ofSuit(Suit::coeur)));
    const BidBarView bar = bidBarOf(legalBidActions(bidding));
    // The bar lists pass, the four suits, sans, tout and akwins in that order; after coeur only
    // higher bids are enabled, so trefle, carreau and coeur stay greyed.
    ASSERT_EQ(bar.options.size(), 8u);
    struct Expected {
        const char* label;
        std::optional<Suit> suit;
        bool enabled;
    };
    const Expected expected[] = {
        {"Passe", std::nullopt, true},     {"Trèfle", Suit::trefle, false},
        {"Carreau", Suit::carreau, false}, {"Cœur", Suit::coeur, false},
        {"Pique", Suit::pique, true},      {"SA", std::nullopt, true},
        {"TA", std::nullopt, true},        {"Coinche", std::nullopt, true},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bidLabel(fr, bar.options[i]), QString::fromUtf8(expected[i].label)) << i;
        EXPECT_EQ(bar.options[i].suit(), expected[i].suit) << i;
        EXPECT_EQ(bar.options[i].enabled, expected[i].enabled) << i;
        EXPECT_EQ(bar.options[i].isPass(), i == 0) << i;
        EXPECT_EQ(bar.options[i].isAkwins(), i == 7) << i;
    }
    // Each option carries the action it sends, so enabling and labelling never change what a tap
    // places.
    EXPECT_EQ(bar.options[4].action, BidAction::make(Bid::ofSuit(Suit::pique)));
    EXPECT_EQ(bar.options[7].action, BidAction::akwins());
    EXPECT_EQ(bidLabel(ar, bar.options[7]), QStringLiteral("أكوينس"));
}

TEST_F(BidTexts, BubblesCarryTheActionAndTheTableWordsThem) {
    // A bubble pairs the spoken action with the contract standing at that moment; a pass reads the
    // same whatever that contract is.
    const SeatBid pass = seatBidOf(BidAction::pass(), std::nullopt);
    EXPECT_TRUE(pass.isPass());
    EXPECT_EQ(bidLabel(ar, pass), QStringLiteral("تمرير"));
    EXPECT_EQ(bidLabel(fr, seatBidOf(BidAction::pass(), Bid::tout())), QStringLiteral("Passe"));
    const SeatBid pique = seatBidOf(BidAction::make(Bid::ofSuit(Suit::pique)), std::nullopt);
    EXPECT_EQ(pique.suit(), Suit::pique);
    EXPECT_EQ(bidLabel(ar, pique), QStringLiteral("أبيك"));
    // A tout bubble reads tout whatever contract it overbid.
    EXPECT_EQ(bidLabel(ar, seatBidOf(BidAction::make(Bid::tout()), Bid::sans())),
              QStringLiteral("تو"));
    // Akwins shows the doubled round value: 32 over a suit contract, 52 over sans or tout.
    const SeatBid akwins = seatBidOf(BidAction::akwins(), Bid::sans());
    EXPECT_TRUE(akwins.isAkwins());
    EXPECT_EQ(akwins.suit(), std::nullopt);
    EXPECT_EQ(bidLabel(ar, akwins), QStringLiteral("أكوينس 52"));
    EXPECT_EQ(bidLabel(fr, seatBidOf(BidAction::akwins(), Bid::ofSuit(Suit::coeur))),
              QStringLiteral("Coinche 32"));
    EXPECT_EQ(bidLabel(fr, seatBidOf(BidAction::akwins(), Bid::tout())),
              QStringLiteral("Coinche 52"));
    // With no contract to double, the akwins label carries no number.
    EXPECT_EQ(bidLabel(fr, seatBidOf(BidAction::akwins(), std::nullopt)),
              QStringLiteral("Coinche"));
}

}  // namespace
}  // namespace vorlen
