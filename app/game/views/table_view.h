#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <unordered_set>
#include <vector>

#include "app/game/views/game_phase.h"
#include "app/game/views/seat_bid.h"
#include "bid.h"
#include "card.h"

namespace vorlen {

// Everything drawn on the felt, seen from the viewer. Seats are view seats: 0 the viewer at the
// bottom, 1 right, 2 partner at the top, 3 left.
struct TableView {
    std::vector<Card> myHand;  // sorted for display
    std::array<int, 4> handCounts{};
    int usScore = 0;
    int themScore = 0;
    std::optional<Bid> bid;  // the contract; absent before the first bid
    std::optional<int> bidderSeat;
    bool akwins = false;
    int dealerSeat = 0;
    std::array<std::optional<SeatBid>, 4> seatBids;
    int turn = 0;
    Trick trick;                          // lead first
    std::optional<int> trickWinner;       // only while a trick is being collected
    std::unordered_set<Card> legalCards;  // empty unless the viewer must play
    bool yourTurn = false;
    GamePhase phase = GamePhase::dealing;
    bool dealingRest = false;
    bool canAccuseFouja = false;
    bool myFoujaClaim = false;
    std::optional<int> foujaClaimBy;
    std::optional<std::array<std::vector<Card>, 4>> revealedHands;
    std::optional<std::chrono::milliseconds> turnDuration;
    int turnToken = 0;  // changes whenever a new turn of the viewer starts
};

}  // namespace vorlen
