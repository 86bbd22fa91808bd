/*
 * Tests MatchTracker, which collects per-seat match statistics. roundStarted, trickWon and
 * roundEnded are called in play order, and build then turns the counts into MatchInsights with
 * scores, an MVP and the winning team. Some tests replay rounds through these events. Others set
 * the public per-seat arrays directly to check the score formula and the MVP tie breaks. Seats
 * must lie in 0 to 3.
 */
#include <gtest/gtest.h>

#include "engine_test_helpers.h"
#include "match_tracker.h"
#include "play.h"

namespace vorlen {
namespace {

using test::kCoeur;
using test::trick;

// Tricks won by the given seats in one round, each worth ten units.
void winTricks(MatchTracker& tracker, std::initializer_list<int> winners) {
    // The trick is empty, so no strongest card is recorded; only tricks, units and streaks change.
    for (const int seat : winners) tracker.trickWon(kCoeur, {}, 10, seat);
}

TEST(MatchTracker, WithoutTricksEverySeatGetsEvenShares) {
    const auto insights = MatchTracker().build(1);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(insights.seats[s].seat, s);
        // With nothing recorded, units and tricks split evenly: 40 / 4 + 20 / 4 = 15.
        EXPECT_DOUBLE_EQ(insights.seats[s].score, 15.0);
    }
    EXPECT_EQ(insights.mvpSeat, 0) << "a full tie keeps the lower seat";
    EXPECT_EQ(insights.winnerTeam, 1);
}

TEST(MatchTracker, StreaksStayWithinARound) {
    MatchTracker tracker;
    tracker.roundStarted(false, kCoeur, 0);
    winTricks(tracker, {2});
    EXPECT_FALSE(tracker.longestStreak) << "a run of one is no streak";
    // Seat 2 wins three in a row (the one before plus two), seat 1 breaks the run, then seat 2
    // manages only two more.
    winTricks(tracker, {2, 2, 1, 2, 2});
    EXPECT_EQ(tracker.bestTrickStreak[2], 3);
    // Read as seat 2, length 3, in round 1, the first round started.
    EXPECT_EQ(tracker.longestStreak, (StreakMoment{2, 3, 1}));

    tracker.roundEnded("ok", 10, 6);
    tracker.roundStarted(false, kCoeur, 1);
    winTricks(tracker, {2});
    // A new round resets the run: seat 2 ended round 1 on two wins, yet now stands at 1.
    EXPECT_EQ(tracker.streakLength, 1);
    winTricks(tracker, {3, 3, 3});
    // Seat 3's run of three only ties the best, so the first one stays.
    EXPECT_EQ(tracker.longestStreak, (StreakMoment{2, 3, 1})) << "an equal run keeps the first";
    winTricks(tracker, {3});
    EXPECT_EQ(tracker.longestStreak, (StreakMoment{3, 4, 2}));
    EXPECT_EQ(tracker.tricks[3], 4);
    // Four tricks at ten units each.
    EXPECT_EQ(tracker.units[3], 40);
}

TEST(MatchTracker, StrongestCardByTrickUnitsThenOwnUnits) {
    MatchTracker tracker;
    tracker.roundStarted(false, kCoeur, 0);
    tracker.trickWon(kCoeur, trick("0:SA 1:S7 2:SK 3:S8"), 15, 0);
    // The bid is stored as its code, "H" for coeur, and the round counts from 1.
    EXPECT_EQ(tracker.strongestCard, (StrongestCardMoment{0, "SA", 15, "H", 1}));
    tracker.trickWon(kCoeur, trick("1:S10 2:S9 3:SQ 0:H8"), 13, 0);
    // A trick worth 13 units does not beat one worth 15.
    EXPECT_EQ(tracker.strongestCard->card, "SA");
    // Equal trick units: the card worth more itself wins; a full tie keeps the first.
    tracker.trickWon(kCoeur, trick("0:C7 1:CK 2:HJ 3:TK"), 28, 2);
    tracker.trickWon(kCoeur, trick("0:T7 1:TK 2:HJ 3:CK"), 28, 2);
    EXPECT_EQ(tracker.strongestCard, (StrongestCardMoment{2, "HJ", 28, "H", 1}));
    tracker.strongestCard->card = "??";
    tracker.trickWon(kCoeur, trick("0:H7 1:CK 2:C7 3:HK"), 28, 0);
    // The stored card is unreadable, so any real card of equal trick units replaces it.
    EXPECT_EQ(tracker.strongestCard->card, "H7") << "an unreadable stored card counts -1";
    tracker.trickWon(kCoeur, trick("0:TA 1:TK"), 99, 3);
    // Seat 3 played no card in this trick, yet the trick still counts for it.
    EXPECT_EQ(tracker.strongestCard->card, "H7") << "a winner without a card changes nothing";
    EXPECT_EQ(tracker.tricks[3], 1);
}

TEST(MatchTracker, ContractsWonAndTheBestContract) {
    MatchTracker tracker;
    tracker.roundEnded("ok", 16, 0);
    // roundEnded with no round started changes nothing, not even the round count.
    EXPECT_EQ(tracker.bidsWon, (MatchTracker::PerSeat{})) << "no round in progress";

    tracker.roundStarted(false, Bid::sans(), 1);
    tracker.roundEnded("ok", 6, 20);
    tracker.roundStarted(false, Bid::tout(), 3);
    tracker.roundEnded("ok", 6, 20);
    // Seat 3's tout round, with 20 units, in round 2.
    EXPECT_EQ(tracker.bestBid, (BestBidMoment{3, "A", false, 20, 2})) << "tout outweighs sans";
    tracker.roundStarted(true, Bid::sans(), 1);
    tracker.roundEnded("akwins", 0, 20);
    // This sans round also scores 20, but it does not replace the tout contract.
    EXPECT_EQ(tracker.bestBid->bid, "A") << "sans never outweighs tout";

    tracker.roundStarted(false, kCoeur, 0);
    tracker.roundEnded("ok", 8, 8);
    tracker.roundStarted(true, kCoeur, 2);
    tracker.roundEnded("fouja", 64, 0);
    // roundEnded clears the contract of the round.
    EXPECT_FALSE(tracker.roundBid);
    EXPECT_EQ(tracker.bids, (MatchTracker::PerSeat{1, 2, 1, 1}));
    // Bidders were seats 1, 3, 1, 0 and 2; seat 0's round ended 8 to 8 and counts as not won.
    EXPECT_EQ(tracker.bidsWon, (MatchTracker::PerSeat{0, 2, 0, 1})) << "a tie is not won";
    EXPECT_EQ(tracker.akwinsCalls, (MatchTracker::PerSeat{0, 1, 1, 0}));
    EXPECT_EQ(tracker.akwinsWon, (MatchTracker::PerSeat{0, 1, 0, 0})) << "fouja rounds never win";
    // Five rounds were started; the early roundEnded is not counted.
    EXPECT_EQ(tracker.rounds, 5);
}

TEST(MatchTracker, ScoresAndMvpTieBreaks) {
    MatchTracker byTricks;
    byTricks.tricks = {0, 2, 0, 0};
    byTricks.bids = {0, 1, 0, 0};
    byTricks.wrongAccusations = {0, 1, 0, 0};
    byTricks.foujasCaught = {1, 0, 1, 0};
    auto insights = byTricks.build(0);
    EXPECT_DOUBLE_EQ(insights.seats[1].score, 10.0);
    EXPECT_DOUBLE_EQ(insights.seats[3].score, 10.0);
    // Seats 1 and 3 tie at 10 with equal units, so the seat with more tricks wins.
    EXPECT_EQ(insights.mvpSeat, 1) << "equal scores and units: more tricks";

    MatchTracker byUnits;
    byUnits.units = {0, 10, 0, 0};
    byUnits.wrongAccusations = {0, 4, 0, 0};
    insights = byUnits.build(0);
    EXPECT_DOUBLE_EQ(insights.seats[0].score, 5.0);
    EXPECT_DOUBLE_EQ(insights.seats[1].score, 5.0);
    // Seat 1 gets 40 for all the units and 5 for an even tricks share, and four wrong accusations
    // bring it down to 5, level with seat 0's 0 + 5.
    EXPECT_EQ(insights.mvpSeat, 1) << "equal scores: more units";

    MatchTracker played;
    played.units = {100, 62, 0, 0};
    played.tricks = {5, 3, 0, 0};
    played.bids = {1, 0, 0, 0};
    played.bidsWon = {1, 0, 0, 0};
    played.akwinsWon = {1, 0, 0, 0};
    played.rightAccusations = {0, 1, 0, 0};
    insights = played.build(0);
    // Units share 40 * 100 / 162, tricks share 20 * 5 / 8 = 12.5, plus 12 and 8.
    EXPECT_DOUBLE_EQ(insights.seats[0].score, 40.0 * 100 / 162 + 20.0 * 5 / 8 + 12 + 8);
    EXPECT_EQ(insights.mvpSeat, 0);
}

TEST(MatchTracker, SeatsOutsideTheTableAreRefused) {
    MatchTracker tracker;
    EXPECT_THROW(tracker.roundStarted(false, kCoeur, 4), std::out_of_range);
    EXPECT_THROW(tracker.trickWon(kCoeur, {}, 0, -1), std::out_of_range);
    // A bad seat throws before any count changes, so the round count stays 0.
    EXPECT_EQ(tracker.rounds, 0);
}

}  // namespace
}  // namespace vorlen
