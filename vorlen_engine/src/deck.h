#pragma once

#include <array>
#include <span>

#include "card.h"
#include "card_list.h"
#include "lcg.h"

namespace vorlen {

inline constexpr int kSeatCount = 4;

// The four hands by seat, each in the order its cards arrived.
using Hands = std::array<CardList, kSeatCount>;

struct OpeningDeal {
    Hands hands;
    CardList rest;  // the 12 cards of the second deal, in deck order
};

// Fisher-Yates from the top on a copy; a 32-card deck takes exactly 31 draws.
CardList shuffle(std::span<const Card> cards, Lcg& rng);

// Packets of three, then two, to seats 0..3 whoever deals. Needs at least 20 cards.
OpeningDeal dealOpening(std::span<const Card> deck);

// Three more cards to each seat in seat order; returns the same hands. Needs 12 cards.
Hands& dealRest(Hands& hands, std::span<const Card> rest);

}  // namespace vorlen
