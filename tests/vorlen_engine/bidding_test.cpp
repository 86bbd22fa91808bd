/*
 * Tests one bidding tour: createBidding starts from a dealer, applyBidAction advances the state
 * one action at a time, and legalBidActions lists what the player to speak may do. legalCodes
 * turns that list into text so whole sets of choices can be compared at once. expectRefused
 * applies an illegal action and checks both the StateError message and that every field of the
 * state is unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "bidding.h"
#include "engine_test_helpers.h"

namespace vorlen {
namespace {

// Joins the action codes with single spaces, keeping the order legalBidActions returns; the result
// is empty when no action is legal.
std::string legalCodes(const BiddingState& state) {
    std::string out;
    for (const BidAction action : legalBidActions(state))
        out += (out.empty() ? "" : " ") + action.code();
    return out;
}

// Builds a state from a dealer seat and a list of action codes.
constexpr auto after = test::biddingAfter;

// Applies an illegal action and checks both the code and that nothing changed.
void expectRefused(BiddingState state, const char* action, const char* code) {
    // The state is taken by value, so this snapshot and the copy being changed start out equal.
    const BiddingState before = state;
    try {
        // value() throws for an unreadable code, which is not a StateError, so a typo in a test
        // escapes and fails it.
        applyBidAction(state, bidActionFromCode(action).value());
        ADD_FAILURE() << action << " was accepted";
    } catch (const StateError& error) {
        EXPECT_STREQ(error.what(), code);
    }
    EXPECT_EQ(state.turn, before.turn);
    EXPECT_EQ(state.count, before.count);
    EXPECT_EQ(state.highBid, before.highBid);
    EXPECT_EQ(state.bidderSeat, before.bidderSeat);
    EXPECT_EQ(state.akwins, before.akwins);
    EXPECT_EQ(state.finished, before.finished);
    EXPECT_EQ(state.history, before.history);
}

TEST(Bidding, ContractRanks) {
    // Each contract's rank equals its position in kContractOrder.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bidRank(kContractOrder[i]), i);
}

TEST(Bidding, LegalActionsThroughATour) {
    // With dealer 3, seat 0 speaks first.
    auto state = createBidding(3);
    EXPECT_EQ(state.turn, 0);
    EXPECT_EQ(legalCodes(state), "BT BC BH BS BN BA") << "the first speaker cannot pass";

    applyBidAction(state, BidAction::make(Bid::ofSuit(Suit::coeur)));
    EXPECT_EQ(state.turn, 1);
    // After a coeur bid, the next seat may pass, outbid with S, N or A, or call akwins.
    EXPECT_EQ(legalCodes(state), "P BS BN BA K");

    applyBidAction(state, BidAction::pass());
    EXPECT_EQ(legalCodes(state), "P BS BN BA") << "the bidder's partner never calls akwins";

    // With dealer 0, seat 1 bids BA: nothing outranks it, so seat 2 may only pass or call akwins,
    // and seat 3, the bidder's partner, may only pass.
    EXPECT_EQ(legalCodes(after(0, {"BA"})), "P K");
    EXPECT_EQ(legalCodes(after(0, {"BA", "P"})), "P");
}

TEST(Bidding, FourActionsFinishTheTour) {
    // Dealer 1: seat 2 bids BT, seat 3 passes, seat 0 bids BN and seat 1 passes, which leaves seat
    // 0 as the bidder at sans.
    auto state = after(1, {"BT", "P", "BN", "P"});
    EXPECT_TRUE(state.finished);
    EXPECT_EQ(state.count, 4);
    EXPECT_EQ(state.highBid, Bid::sans());
    EXPECT_EQ(state.bidderSeat, 0);
    EXPECT_EQ(state.history.size(), 4u);
    EXPECT_EQ(state.history[0], (BidHistoryEntry{BidAction::make(Bid::ofSuit(Suit::trefle)), 2}));
    EXPECT_EQ(legalCodes(state), "");
    expectRefused(state, "P", "BIDDING_FINISHED");
    expectRefused(state, "K", "BIDDING_FINISHED");
}

TEST(Bidding, AkwinsEndsTheTourAtOnce) {
    // Seat 0 bids BH and seat 1 calls akwins: the tour ends at once, with the count still 1 and
    // the turn left at seat 1.
    auto state = after(3, {"BH", "K"});
    EXPECT_TRUE(state.finished);
    EXPECT_TRUE(state.akwins);
    EXPECT_EQ(state.count, 1);
    EXPECT_EQ(state.turn, 1);
    EXPECT_EQ(state.highBid, Bid::ofSuit(Suit::coeur));
    EXPECT_EQ(state.bidderSeat, 0);
    EXPECT_EQ(state.history.back(), (BidHistoryEntry{BidAction::akwins(), 1}));
}

TEST(Bidding, IllegalActionsFailAndChangeNothing) {
    // Each case hits one rule: the opener passing, akwins with no bid yet, a bid that is equal or
    // lower, akwins by the partner, and any action after the tour.
    expectRefused(createBidding(3), "P", "FIRST_BIDDER_CANNOT_PASS");
    expectRefused(createBidding(3), "K", "NO_BID_TO_AKWINS");
    expectRefused(after(3, {"BH"}), "BH", "BID_MUST_BE_HIGHER");
    expectRefused(after(3, {"BH"}), "BC", "BID_MUST_BE_HIGHER");
    expectRefused(after(3, {"BH", "P"}), "K", "AKWINS_BY_OPPONENT_ONLY");
    expectRefused(after(3, {"BH", "P", "P", "P"}), "BA", "BIDDING_FINISHED");
}

}  // namespace
}  // namespace vorlen
