#pragma once

#include <vector>

#include "app/net/live/table_event.h"
#include "bid.h"

namespace vorlen::test {

// One whole round as a server sends it to the player at `viewer`: the deal of seed 0 (dealer 3),
// seat 0 bids coeur and the others pass, every seat plays its first legal card, and the round
// ends the match. One snapshot per change, in order.
struct ServerRound {
    explicit ServerRound(int viewer);

    std::vector<GameEvent> snapshots;
    static constexpr int kBids = 4;    // snapshots 1-4 answer the four bidding actions
    static constexpr int kTricks = 8;  // then four cards a trick, and the emptied table after each
    std::vector<int> trickWinners;     // absolute seats
    Bid contract = Bid::ofSuit(Suit::coeur);
};

}  // namespace vorlen::test
