/*
 * Pins the scoring numbers: round values, total units and the threshold a bidder must reach, the
 * points of played rounds for many unit splits, the exception raised by a tie under akwins, and
 * the scores of white rounds and of revoke accusations. A sweep checks that every split shares the
 * whole round value between the two sides.
 */
#include <gtest/gtest.h>

#include "engine_test_helpers.h"
#include "scoring.h"

namespace vorlen {
namespace {

using test::kCoeur;

TEST(Scoring, ValuesThresholdsAndTotals) {
    // Akwins doubles the value: 16 becomes 32, 26 becomes 52.
    EXPECT_EQ(roundValue(kCoeur, false), 16);
    EXPECT_EQ(roundValue(kCoeur, true), 32);
    EXPECT_EQ(roundValue(Bid::sans(), false), 26);
    EXPECT_EQ(roundValue(Bid::tout(), true), 52);
    EXPECT_EQ(roundTotalUnits(kCoeur), 162);
    EXPECT_EQ(roundTotalUnits(Bid::tout()), 258);
    // Thresholds are half the total units: 162 / 2 = 81 and 258 / 2 = 129.
    EXPECT_EQ(successThreshold(kCoeur), 81);
    EXPECT_EQ(successThreshold(Bid::sans()), 129);
}

TEST(Scoring, PlayedRounds) {
    struct Case {
        bool akwins;
        Bid bid;
        int b, o;
        RoundScore expected;
    };
    // Reaching the threshold exactly still succeeds (81/81), while 80 is chute and the other side
    // takes all 16; under akwins the side with more units takes the whole 32 or 52, whoever bid.
    const Case cases[] = {
        {false, kCoeur, 90, 72, {9, 7, "ok"}},
        {false, kCoeur, 87, 75, {9, 7, "ok"}},
        {false, kCoeur, 85, 77, {8, 8, "ok"}},
        {false, kCoeur, 81, 81, {8, 8, "ok"}},
        {false, kCoeur, 80, 82, {0, 16, "chute"}},
        {false, Bid::sans(), 129, 129, {14, 12, "ok"}},
        {false, Bid::tout(), 140, 118, {14, 12, "ok"}},
        {false, Bid::sans(), 150, 108, {15, 11, "ok"}},
        {false, Bid::tout(), 130, 128, {13, 13, "ok"}},
        {true, kCoeur, 100, 62, {32, 0, "akwins"}},
        {true, kCoeur, 62, 100, {0, 32, "akwins"}},
        {true, Bid::sans(), 60, 198, {0, 52, "akwins"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scoreRound(c.akwins, c.bid, c.b, c.o), c.expected) << c.b << "/" << c.o;
}

TEST(Scoring, AkwinsTieVoidsTheRound) {
    try {
        scoreRound(true, kCoeur, 81, 81);
        ADD_FAILURE() << "no exception";
    } catch (const AkwinsTieException& tie) {
        EXPECT_STREQ(tie.what(), "OPEN_RULE_AKWINS_TIE");
    }
}

// Every split of the units in play scores non-negative points that add up to the round value.
TEST(Scoring, EverySplitSharesTheRoundValue) {
    for (const Bid bid : {kCoeur, Bid::sans(), Bid::tout()}) {
        for (const bool akwins : {false, true}) {
            const int total = roundTotalUnits(bid);
            const int value = roundValue(bid, akwins);
            for (int b = 0; b <= total; ++b) {
                const int o = total - b;
                // An equal split under akwins throws AkwinsTieException, so the sweep leaves it
                // out.
                if (akwins && b == o) continue;
                const auto score = scoreRound(akwins, bid, b, o);
                ASSERT_GE(score.bidderPoints, 0) << bid << " " << b;
                ASSERT_GE(score.otherPoints, 0) << bid << " " << b;
                ASSERT_EQ(score.bidderPoints + score.otherPoints, value) << bid << " " << b;
            }
        }
    }
}

TEST(Scoring, WhiteRoundsAndAccusations) {
    // A score comes back for the 8 and 0 splits; with 5 and 3 the result is empty.
    EXPECT_EQ(scoreWhiteRound(false, kCoeur, 8, 0), (WhiteRoundScore{0, 26}));
    EXPECT_EQ(scoreWhiteRound(false, Bid::sans(), 8, 0), (WhiteRoundScore{0, 35}));
    EXPECT_EQ(scoreWhiteRound(true, Bid::tout(), 0, 8), (WhiteRoundScore{1, 52}));
    EXPECT_EQ(scoreWhiteRound(true, kCoeur, 0, 8), (WhiteRoundScore{1, 32}));
    EXPECT_FALSE(scoreWhiteRound(false, kCoeur, 5, 3));
    // Fouja scores are twice the round value: 2 × 52 = 104 to the claimant under akwins, 2 × 16 =
    // 32 to the accused when the claim fails.
    EXPECT_EQ(scoreFouja(true, Bid::sans(), true), (FoujaScore{104, "claimant"}));
    EXPECT_EQ(scoreFouja(false, kCoeur, false), (FoujaScore{32, "accused"}));
}

}  // namespace
}  // namespace vorlen
