#include "app/game/ai_strategy.h"

#include <gtest/gtest.h>

#include "tests/vorlen_engine/engine_test_helpers.h"

namespace vorlen {
namespace {

using test::biddingAfter;
using test::cards;
using test::codes;
using test::kCoeur;
using test::trick;

TEST(AiBid, Decisions) {
    struct Case {
        BiddingState state;
        const char* hand;
        const char* expected;
    };
    const Case cases[] = {
        // First speaker: trefle and coeur score 12, the lower contract first, whatever the score.
        {biddingAfter(3, {}), "T7 T8 H7 H8 S7", "BT"},
        // Coeur 20 + 14 + 11 + 0 + 4 x 6 + 11 = 80; pique 28, tout 32, sans 30.
        {biddingAfter(3, {"BT"}), "HJ H9 HA H7 SA", "BH"},
        // Jack and nine of the trump suit answer with akwins before any scoring.
        {biddingAfter(3, {"BH"}), "HJ H9 T7 T8 C7", "K"},
        {biddingAfter(3, {"BH"}), "HJ SJ H8 T8 C7", "P"},
        // Two jacks against sans or tout.
        {biddingAfter(3, {"BN"}), "HJ SJ T7 T8 C7", "K"},
        {biddingAfter(3, {"BA", "P"}), "HJ SJ CJ TJ C7", "P"},  // the partner side cannot akwins
        // Below 48 a later speaker passes; 48 is enough.
        {biddingAfter(3, {"BT"}), "SJ S7 TA CA H8", "BS"},  // pique 20 + 12 + 22 = 54
        {biddingAfter(3, {"BT"}), "HJ H9 H8 T8 C7", "BH"},  // 34 + 18 = 52
        {biddingAfter(3, {"BT"}), "HJ H8 HQ T8 C7", "P"},   // 23 + 18 = 41
    };
    for (const auto& c : cases)
        EXPECT_EQ(aiBid(c.state, cards(c.hand)).code(), c.expected) << c.hand;
    EXPECT_THROW(aiBid(biddingAfter(3, {"BH", "K"}), cards("T7")), StateError);
}

TEST(AiPlay, LeadsTheStrongestCardFirstInHandOnTies) {
    EXPECT_EQ(aiPlay(0, cards("SK HJ CJ TA"), {}, kCoeur).code(), "HJ");
    EXPECT_EQ(aiPlay(0, cards("SK CA TA H9"), {}, kCoeur).code(), "CA");
    EXPECT_EQ(aiPlay(0, cards("T7 CJ SJ"), {}, Bid::tout()).code(), "CJ");
}

TEST(AiPlay, Following) {
    struct Case {
        int seat;
        const char* hand;
        const char* trick;
        const char* expected;
    };
    const Case cases[] = {
        // Opponent winning: the cheapest card that wins, earlier on equal units.
        {2, "SA S10 S7 H7", "1:SK", "S10"},
        {2, "HQ H7 T8", "1:SK", "H7"},     // no spade: the cheapest trump
        {2, "T8 C7 CQ TQ", "1:SK", "C7"},  // nothing wins: fewest units, then the weaker
        // Opponent winning with the trump jack and no trump in hand: the lowest legal card.
        {3, "SA SQ S8", "1:S7 2:HJ", "S8"},
        // Partner winning with two cards down: the lowest card, not the richest.
        {2, "TA T7 TK", "0:TJ 1:T8", "T7"},
        // Playing last behind the winning partner: the richest card, the weaker on equal units.
        {3, "TA T7 TK", "0:T8 1:TJ 2:T9", "TA"},
        {3, "TA HA C10", "0:S8 1:SA 2:S9", "HA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aiPlay(c.seat, cards(c.hand), trick(c.trick), kCoeur).code(), c.expected)
            << c.hand << " on " << c.trick;
}

// The revoke draws once exactly when the seat could follow and holds another suit.
TEST(AiPlay, RevokeDrawsOnlyWhenTheSeatCouldFollow) {
    const auto lead = trick("1:SK");
    struct Case {
        const char* hand;
        double chance;
        bool draws;
    };
    const Case cases[] = {
        {"SA T7 H8", 0.06, true},
        {"SA S7", 0.06, false},
        {"T7 H8", 0.06, false},
        {"SA T7", 0.0, false},
    };
    for (const auto& c : cases) {
        Lcg rng(5);
        aiPlay(2, cards(c.hand), lead, kCoeur, {.rng = &rng, .foujaChance = c.chance});
        EXPECT_EQ(rng.state != 5u, c.draws) << c.hand;
    }
    EXPECT_EQ(aiPlay(2, cards("SA T7 H8"), lead, kCoeur).code(), "SA") << "no generator";

    Lcg sure(1);
    EXPECT_EQ(
        aiPlay(2, cards("SA TK T7 HQ"), lead, kCoeur, {.rng = &sure, .foujaChance = 1.0}).code(),
        "T7")
        << "the lowest card outside the lead suit";

    Lcg rng(2024);
    int revokes = 0;
    constexpr int kDecisions = 20000;
    for (int i = 0; i < kDecisions; ++i) {
        const Card card =
            aiPlay(2, cards("SA S7 TK"), lead, kCoeur, {.rng = &rng, .foujaChance = 0.06});
        revokes += card.suit != Suit::pique;
    }
    EXPECT_NEAR(double(revokes) / kDecisions, 0.06, 0.006);
}

TEST(HandOrder, SuitsAlternateColoursStrongestFirst) {
    const auto hand = cards("C7 HJ S9 T8 CA H9 TJ SA HA");
    EXPECT_EQ(codes(sortedForDisplay(hand, Bid::sans())), "TJ T8 HA HJ H9 SA S9 CA C7");
    EXPECT_EQ(codes(sortedForDisplay(hand, kCoeur)), "TJ T8 HJ H9 HA SA S9 CA C7");
    EXPECT_EQ(codes(sortedForDisplay(hand, Bid::tout())), "TJ T8 HJ H9 HA S9 SA CA C7");
}

}  // namespace
}  // namespace vorlen
