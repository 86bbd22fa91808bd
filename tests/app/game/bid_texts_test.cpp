#include <gtest/gtest.h>

#include <memory>

#include "app/game/bid_texts.h"
#include "app/l10n/app_localizations.h"
#include "bidding.h"

namespace vorlen {
namespace {

class BidTexts : public ::testing::Test {
protected:
    ~BidTexts() override { AppText::setCurrent(nullptr); }
    void french() { AppText::setCurrent(std::make_shared<AppLocalizationsFr>()); }
};

TEST_F(BidTexts, BarAfterACoeurBidBySeatThree) {
    french();
    BiddingState bidding = createBidding(2);  // seat 3 speaks first
    applyBidAction(bidding, BidAction::make(Bid::ofSuit(Suit::coeur)));
    const BidBarView bar = bidBarOf(legalBidActions(bidding));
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
        EXPECT_EQ(bar.options[i].label, QString::fromUtf8(expected[i].label)) << i;
        EXPECT_EQ(bar.options[i].suit, expected[i].suit) << i;
        EXPECT_EQ(bar.options[i].enabled, expected[i].enabled) << i;
        EXPECT_EQ(bar.options[i].isPass, i == 0) << i;
        EXPECT_EQ(bar.options[i].isAkwins, i == 7) << i;
    }
    EXPECT_EQ(bar.options[4].action, BidAction::make(Bid::ofSuit(Suit::pique)));
    EXPECT_EQ(bar.options[7].action, BidAction::akwins());
}

TEST_F(BidTexts, BubblesOfEachAction) {
    const SeatBid pass = seatBidOf(BidAction::pass(), std::nullopt);
    EXPECT_EQ(pass, (SeatBid{"تمرير", std::nullopt, true, false}));
    EXPECT_EQ(seatBidOf(BidAction::make(Bid::ofSuit(Suit::pique)), std::nullopt),
              (SeatBid{"أبيك", Suit::pique, false, false}));
    EXPECT_EQ(seatBidOf(BidAction::make(Bid::tout()), Bid::sans()),
              (SeatBid{"تو", std::nullopt, false, false}));
    EXPECT_EQ(seatBidOf(BidAction::akwins(), Bid::sans()),
              (SeatBid{"أكوينس 52", std::nullopt, false, true}));
    french();
    EXPECT_EQ(seatBidOf(BidAction::akwins(), Bid::ofSuit(Suit::coeur)).label, "Coinche 32");
    EXPECT_EQ(seatBidOf(BidAction::akwins(), Bid::tout()).label, "Coinche 52");
    EXPECT_EQ(seatBidOf(BidAction::pass(), Bid::tout()).label, "Passe");
}

}  // namespace
}  // namespace vorlen
