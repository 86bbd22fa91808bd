/*
 * Drives whole rounds through their required order: five cards dealt, bidding until finished,
 * dealRest up to eight cards, then plays where each full trick is counted with countTrick and then
 * cleared with collectTrick before anyone plays again. The helpers always take the first legal
 * choice, so a seed fixes the whole round. Other tests check that steps out of that order throw
 * StateError, and that a revoke is flagged when played, recalled by revoked and settled by accuse.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "round.h"
#include "scoring.h"

namespace vorlen {
namespace {

// Bids the first legal action of every seat: the first speaker takes the lowest contract and
// everybody else passes.
void bidLowest(Round& round) {
    while (!round.bidding().finished) round.bid(round.legalBids().front());
}

// Plays the rest of the round with the first legal card of every seat.
void playOut(Round& round) {
    // Counting comes before collecting; a full trick leaves no legal card, so the loop only moves
    // on once the trick is collected.
    while (!round.finished()) {
        round.play(round.legalCards().front());
        if (round.trickFull()) {
            round.countTrick();
            round.collectTrick();
        }
    }
}

TEST(Round, DealsBidsPlaysAndCountsEveryUnitWithTheLastTrick) {
    for (int seed = 0; seed < 200; ++seed) {
        Lcg rng(seed);
        // Seats run 0 to 3 and & 3 wraps them: dealer 3 gives (3 + 1) & 3 = 0 as the first
        // speaker.
        const int dealer = seed & 3;
        Round round(dealer, rng);
        for (const auto& hand : round.hands()) ASSERT_EQ(hand.size(), 5U);
        EXPECT_EQ(round.turn(), (dealer + 1) & 3);
        bidLowest(round);
        round.dealRest();
        for (const auto& hand : round.hands()) ASSERT_EQ(hand.size(), 8U);
        // The seat after the dealer leads, whoever holds the contract.
        EXPECT_EQ(round.turn(), (dealer + 1) & 3);
        playOut(round);
        const auto units = round.teamUnits();
        // The team sums include the units no card carries, so together they reach roundTotalUnits
        // for the contract.
        EXPECT_EQ(units[0] + units[1], roundTotalUnits(round.contract())) << "seed " << seed;
        const auto tricks = round.teamTricks();
        EXPECT_EQ(tricks[0] + tricks[1], 8);
        const RoundOutcome outcome = round.score();
        EXPECT_FALSE(outcome.reason.empty());
        // A white outcome is present exactly when one team took none of the eight tricks.
        EXPECT_EQ(outcome.white.has_value(), tricks[0] == 0 || tricks[1] == 0);
    }
}

TEST(Round, TheTrickStaysUntilCollectedAndItsWinnerLeads) {
    Lcg rng(5);
    Round round(0, rng);
    bidLowest(round);
    round.dealRest();
    for (int k = 0; k < 4; ++k) round.play(round.legalCards().front());
    // With four cards down no card is legal until the trick is collected.
    EXPECT_TRUE(round.legalCards().empty());
    const Trick trick = round.trick();
    const auto taken = round.countTrick();
    EXPECT_EQ(taken.winner, trickWinner(trick, round.contract()));
    EXPECT_EQ(taken.units, trickUnits(trick, round.contract()));
    // Counting leaves the cards on the table; only collectTrick clears them and hands the lead to
    // the winner.
    EXPECT_EQ(round.trick().size(), 4U);
    EXPECT_THROW(round.countTrick(), StateError);  // counted once
    round.collectTrick();
    EXPECT_TRUE(round.trick().empty());
    EXPECT_EQ(round.turn(), taken.winner);
}

TEST(Round, StepsOutOfOrderAreRefused) {
    Lcg rng(3);
    Round round(2, rng);
    EXPECT_THROW(round.dealRest(), StateError);
    EXPECT_THROW(round.play(round.hands()[round.turn()][0]), StateError);
    EXPECT_THROW(round.contract(), StateError);
    bidLowest(round);
    round.dealRest();
    EXPECT_THROW(round.dealRest(), StateError);
    EXPECT_THROW(round.collectTrick(), StateError);
    EXPECT_THROW(round.score(), StateError);
    // The next seat along; its card cannot be played while another seat holds the turn.
    const int other = (round.turn() + 1) & 3;
    const Card notMine = round.hands()[other][0];
    EXPECT_THROW(round.play(notMine), StateError);
}

// A seed whose first follower could follow the lead but holds another suit too.
struct RevokeSpot {
    // The round just after the first card of the first trick, with the follower to play.
    Round round;
    // A card of another suit from that follower's hand, which is a revoke when played.
    Card revoke;
};

// Tries seeds from 0 upwards, each bid lowest and fully dealt, plays one lead card, and returns at
// the first seed where the next seat holds both the lead suit and some other suit.
RevokeSpot findRevokeSpot() {
    for (int seed = 0;; ++seed) {
        Lcg rng(seed);
        Round round(0, rng);
        bidLowest(round);
        round.dealRest();
        round.play(round.legalCards().front());
        const Suit lead = round.trick().front().card.suit;
        const auto& hand = round.hands()[round.turn()];
        const bool canFollow =
            std::any_of(hand.begin(), hand.end(), [&](Card c) { return c.suit == lead; });
        const auto other =
            std::find_if(hand.begin(), hand.end(), [&](Card c) { return c.suit != lead; });
        if (canFollow && other != hand.end()) return {round, *other};
    }
}

TEST(Round, ARevokeIsPlayedRememberedAndProvenByAnAccusation) {
    auto [round, card] = findRevokeSpot();
    const int cheat = round.turn();
    const Suit lead = round.trick().front().card.suit;
    EXPECT_TRUE(round.play(card).revoke);
    EXPECT_TRUE(round.revoked(cheat));
    const int accuser = (cheat + 1) & 3;
    // An accusation is worth twice the round value, the same doubling scoreFouja shows in the
    // scoring tests.
    const int value = 2 * roundValue(round.contract(), round.akwins());

    const RoundOutcome proven = round.accuse(accuser, cheat);
    EXPECT_EQ(proven.reason, "fouja");
    EXPECT_EQ(proven.proven, true);
    EXPECT_EQ(proven.value, value);
    // Seat parity picks the team: even seats score in team0, odd seats in team1.
    EXPECT_EQ((accuser & 1) == 0 ? proven.team0 : proven.team1, value);
    EXPECT_EQ((accuser & 1) == 0 ? proven.team1 : proven.team0, 0);

    // A wrong accusation gives the points to the other side.
    const int honest = (cheat + 2) & 3;
    // The cheat's partner never revoked; the seat after it, on the other team, accuses it anyway,
    // and the points go to the accused side.
    const RoundOutcome wrong = round.accuse((honest + 1) & 3, honest);
    EXPECT_EQ(wrong.proven, false);
    EXPECT_EQ((honest & 1) == 0 ? wrong.team0 : wrong.team1, value);

    // Playing the suit it did not follow later shows the old revoke.
    while (!round.trickFull()) round.play(round.legalCards().front());
    round.countTrick();
    round.collectTrick();
    while (round.turn() != cheat) {
        round.play(round.legalCards().front());
        if (round.trickFull()) {
            round.countTrick();
            round.collectTrick();
        }
    }
    const auto& hand = round.hands()[cheat];
    const auto led = std::find_if(hand.begin(), hand.end(), [&](Card c) { return c.suit == lead; });
    // The cheat has not played since the revoke, so the lead-suit card it held then is still in
    // its hand.
    ASSERT_NE(led, hand.end());
    EXPECT_TRUE(round.play(*led).showsEarlierRevoke);
}

}  // namespace
}  // namespace vorlen
