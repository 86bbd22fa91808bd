#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "bid.h"

namespace vorlen {

// Wrong use of the engine; what() is the upper-case code and nothing else.
class StateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Every contract from lowest to highest; a contract's index is its rank.
inline constexpr std::array<Bid, 6> kContractOrder{Bid::ofSuit(Suit::trefle),
                                                   Bid::ofSuit(Suit::carreau),
                                                   Bid::ofSuit(Suit::coeur),
                                                   Bid::ofSuit(Suit::pique),
                                                   Bid::sans(),
                                                   Bid::tout()};

struct BidHistoryEntry {
    BidAction action;
    int seat = 0;
    friend constexpr bool operator==(BidHistoryEntry, BidHistoryEntry) = default;
};

// One bidding tour: each seat speaks once, starting after the dealer.
struct BiddingState {
    int turn = 0;
    int count = 0;  // passes and bids so far; akwins does not count
    std::optional<Bid> highBid;
    std::optional<int> bidderSeat;
    bool akwins = false;
    bool finished = false;
    std::vector<BidHistoryEntry> history;
};

BiddingState createBidding(int dealer);

// 0 (trefle) … 3 (pique), 4 sans, 5 tout.
constexpr int bidRank(Bid bid) {
    switch (bid.type) {
        case BidType::sans:
            return 4;
        case BidType::tout:
            return 5;
        case BidType::suit:
            break;
    }
    return static_cast<int>(bid.suit);
}

// Pass (not for the first speaker), every higher contract, then akwins for the opposing side.
std::vector<BidAction> legalBidActions(const BiddingState& state);

// Takes the action for the seat in turn. An illegal action throws StateError and changes nothing.
BiddingState& applyBidAction(BiddingState& state, BidAction action);

}  // namespace vorlen
