#pragma once

#include <span>

#include "bidding.h"
#include "card_list.h"
#include "lcg.h"
#include "play.h"

namespace vorlen {

// The computer players' decisions. They keep no memory between calls; the only randomness is
// one draw from the match generator for a deliberate revoke.

// A legal action for the seat in turn. Throws StateError on a finished bidding.
BidAction aiBid(const BiddingState& state, std::span<const Card> hand);

struct AiPlayOptions {
    Lcg* rng = nullptr;        // the match generator; without it no revoke is ever drawn
    double foujaChance = 0.0;  // chance of revoking when the seat could follow
};

// A card of the hand; always a legal one unless a revoke was drawn.
Card aiPlay(int seat, std::span<const Card> hand, std::span<const PlayedCard> trick, Bid bid,
            AiPlayOptions options = {});

// Display order of a hand: trefle, coeur, pique, carreau, each stronger card first.
bool handOrderLess(Bid bid, Card a, Card b);
CardList sortedForDisplay(std::span<const Card> hand, Bid bid);

}  // namespace vorlen
