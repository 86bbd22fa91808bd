/*
 * Checks the card rules one call at a time: which cards a hand may play against a partial trick,
 * when a played card counts as a revoke (isFouja), which order and strength apply under each
 * contract, who wins a trick and how many units it holds, and what each card is worth. Tricks are
 * written as seat:card pairs, so "0:HK" is the king of hearts played by seat 0, as the expected
 * winners in TrickWinners confirm.
 */
#include <gtest/gtest.h>

#include "engine_test_helpers.h"
#include "play.h"

namespace vorlen {
namespace {

using test::cards;
using test::codes;
using test::trick;

using test::kCoeur;
const Bid kPique = Bid::ofSuit(Suit::pique);

TEST(Play, FollowSuitWhenPossible) {
    const auto hand = cards("H7 T9 HA S8");
    EXPECT_EQ(codes(legalPlays(hand, {})), "H7 T9 HA S8");
    // A heart lead leaves only the two hearts; the club lead below cannot be followed from this
    // hand, so all four cards stay legal.
    EXPECT_EQ(codes(legalPlays(hand, trick("0:HK"))), "H7 HA");
    EXPECT_EQ(codes(legalPlays(hand, trick("0:CK 1:H8"))), "H7 T9 HA S8");
}

TEST(Play, RevokeOnlyWhenTheLeadSuitIsHeld) {
    const auto hand = cards("H7 T9 HA");
    EXPECT_TRUE(isFouja(hand, trick("0:HK"), *cardFromCode("T9")));
    EXPECT_FALSE(isFouja(hand, trick("0:HK"), *cardFromCode("HA")));
    EXPECT_FALSE(isFouja(hand, {}, *cardFromCode("T9")));
    // The hand holds no spade, so against a spade lead no card can be a revoke.
    for (const Card card : hand) EXPECT_FALSE(isFouja(hand, trick("0:SK"), card));
}

TEST(Play, OrdersUnderEachContract) {
    EXPECT_TRUE(isTrumpSuit(kCoeur, Suit::coeur));
    EXPECT_FALSE(isTrumpSuit(kCoeur, Suit::pique));
    // Tout has no single trump suit by isTrumpSuit, yet orderFor below still gives it the trump
    // order in every suit.
    EXPECT_FALSE(isTrumpSuit(Bid::tout(), Suit::coeur));
    // Addresses are compared, so orderFor must hand back one of the shared order tables
    // themselves.
    EXPECT_EQ(&orderFor(kCoeur, Suit::coeur), &kTrumpOrder);
    EXPECT_EQ(&orderFor(kCoeur, Suit::pique), &kPlainOrder);
    EXPECT_EQ(&orderFor(Bid::sans(), Suit::coeur), &kPlainOrder);
    EXPECT_EQ(&orderFor(Bid::tout(), Suit::trefle), &kTrumpOrder);
    for (const Bid bid : {kCoeur, Bid::sans(), Bid::tout()})
        for (const Card card : buildDeck())
            EXPECT_EQ(orderFor(bid, card.suit)[strength(bid, card)], card.rank);
}

TEST(Play, TrickWinners) {
    struct Case {
        Bid bid;
        const char* trick;
        int winner;
        int units;
    };
    // The pique case adds up as 20 + 2 + 0 + 14 = 36, the same card values checked one by one in
    // the next test.
    const Case cases[] = {
        {kCoeur, "1:SA 2:S10 3:H7", 3, 21},       // the lowest trump beats the ace
        {Bid::sans(), "0:T10 1:TJ 2:HA", 0, 41},  // plain order, trump units
        {Bid::tout(), "2:C9 3:CA", 2, 25},        // trump order in every suit
        {kCoeur, "0:S7 1:SK 2:H8 3:HJ", 3, 24},   // the stronger trump
        {kCoeur, "0:S7 1:TA 2:CA 3:S8", 3, 22},   // off-suit aces never win
        {kPique, "0:HJ 1:SJ 2:H9 3:S9", 1, 36},   // jack of trumps 20, plain jack 2, nines 0/14
        {Bid::sans(), "1:CQ", 1, 3},              // an incomplete trick
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trickWinner(trick(c.trick), c.bid), c.winner) << c.trick;
        EXPECT_EQ(trickUnits(trick(c.trick), c.bid), c.units) << c.trick;
    }
    // An empty trick holds no units but has no winner either, so trickWinner throws.
    EXPECT_EQ(trickUnits({}, kCoeur), 0);
    EXPECT_THROW(trickWinner({}, kCoeur), std::invalid_argument);
}

TEST(Play, CardUnitsAddUpToTheRoundTotals) {
    EXPECT_EQ(cardUnits(kPique, *cardFromCode("SJ")), 20);
    EXPECT_EQ(cardUnits(kPique, *cardFromCode("HJ")), 2);
    EXPECT_EQ(cardUnits(kPique, *cardFromCode("S9")), 14);
    for (const char* nine : {"T9", "C9", "H9"})
        EXPECT_EQ(cardUnits(kPique, *cardFromCode(nine)), 0);
    const auto deck = buildDeck();
    auto total = [&](Bid bid) {
        int sum = 0;
        for (const Card card : deck) sum += cardUnits(bid, card);
        return sum;
    };
    // The cards alone make 152 and 248, ten short of roundTotalUnits in the scoring tests (162 and
    // 258); those ten are carried by no card.
    EXPECT_EQ(total(kCoeur), 152);
    EXPECT_EQ(total(Bid::sans()), 248);
    EXPECT_EQ(total(Bid::tout()), 248);
}

}  // namespace
}  // namespace vorlen
