/*
 * Runs one bidding tour for four seats. createBidding starts with the seat after the dealer,
 * legalBidActions lists what the seat in turn may do, and applyBidAction checks an action, records
 * it and moves the turn on. A seat opposes the bidder when their low bits differ, so seats 0 and 2
 * side against 1 and 3. The tour ends after four passes or bids, or at once on akwins.
 */
#include "bidding.h"

namespace vorlen {
namespace {

// A tour holds at most four passes or bids plus one akwins, because akwins ends it, so history
// never grows past five entries.
constexpr std::size_t kMostActions = 5;  // four speakers and an akwins

bool opposesBidder(const BiddingState& state) {
    // Compares low bits: with the bidder at seat 1, seat 2 (low bit 0) opposes and seat 3 does
    // not. Gives false while no one has bid.
    return state.bidderSeat && (*state.bidderSeat & 1) != (state.turn & 1);
}

void recordAndAdvance(BiddingState& state, BidAction action) {
    state.history.push_back({action, state.turn});
    ++state.count;
    state.turn = (state.turn + 1) & 3;
    // The turn wraps from 3 to 0, and the fourth pass or bid finishes the tour.
    state.finished = state.count >= 4;
}

}  // namespace

BiddingState createBidding(int dealer) {
    BiddingState state;
    state.turn = (dealer + 1) & 3;
    state.history.reserve(kMostActions);
    return state;
}

std::vector<BidAction> legalBidActions(const BiddingState& state) {
    std::vector<BidAction> actions;
    if (state.finished) return actions;
    actions.reserve(kContractOrder.size() + 2);
    if (state.count > 0) actions.push_back(BidAction::pass());
    // With coeur high (rank 2) the contracts offered are pique, sans and tout. With no bid yet,
    // rank -1 lets all six through.
    const int above = state.highBid ? bidRank(*state.highBid) : -1;
    for (const Bid bid : kContractOrder)
        if (bidRank(bid) > above) actions.push_back(BidAction::make(bid));
    if (state.highBid && opposesBidder(state)) actions.push_back(BidAction::akwins());
    return actions;
}

BiddingState& applyBidAction(BiddingState& state, BidAction action) {
    // Every check comes before recordAndAdvance or any other write, so a throw leaves the state
    // untouched.
    if (state.finished) throw StateError("BIDDING_FINISHED");
    switch (action.kind) {
        case BidKind::pass:
            if (state.count == 0) throw StateError("FIRST_BIDDER_CANNOT_PASS");
            recordAndAdvance(state, action);
            break;
        case BidKind::bid: {
            if (state.highBid && bidRank(action.bid) <= bidRank(*state.highBid))
                throw StateError("BID_MUST_BE_HIGHER");
            const int bidder = state.turn;
            recordAndAdvance(state, action);
            state.highBid = action.bid;
            state.bidderSeat = bidder;
            break;
        }
        case BidKind::akwins:
            if (!state.highBid) throw StateError("NO_BID_TO_AKWINS");
            if (!opposesBidder(state)) throw StateError("AKWINS_BY_OPPONENT_ONLY");
            // Akwins is recorded but neither counts nor moves the turn.
            state.history.push_back({action, state.turn});
            state.akwins = true;
            state.finished = true;
            break;
    }
    return state;
}

}  // namespace vorlen
