/*
 * Shuffles cards with an Lcg and deals them in two stages. dealOpening gives each hand 3 cards and
 * then 2 more, and keeps everything after those as the rest. dealRest later gives each hand three
 * cards from that rest.
 */
#include "deck.h"

#include <stdexcept>
#include <utility>

namespace vorlen {
namespace {

constexpr int kOpeningCards = 20;
constexpr int kRestCards = 12;

}  // namespace

CardList shuffle(std::span<const Card> cards, Lcg& rng) {
    CardList out(cards);
    // Swaps from the last position down, each time with a position drawn by rng.below(i + 1). A
    // list of 0 or 1 cards comes back unchanged.
    for (int i = static_cast<int>(out.size()) - 1; i >= 1; --i) {
        const int j = rng.below(i + 1);
        std::swap(out[i], out[j]);
    }
    return out;
}

OpeningDeal dealOpening(std::span<const Card> deck) {
    if (deck.size() < kOpeningCards) throw std::invalid_argument("dealOpening needs 20 cards");
    OpeningDeal deal;
    std::size_t p = 0;
    // Two rounds over the hands, 3 cards each and then 2 each. With four hands that is 20 cards,
    // and what is left (12 of a 32-card deck) becomes rest.
    for (const int packet : {3, 2}) {
        for (auto& hand : deal.hands) {
            hand.append(deck.subspan(p, packet));
            p += packet;
        }
    }
    deal.rest.append(deck.subspan(p));
    return deal;
}

Hands& dealRest(Hands& hands, std::span<const Card> rest) {
    // Takes three cards per hand in order; any cards past those are left unused.
    if (rest.size() < kRestCards) throw std::invalid_argument("dealRest needs 12 cards");
    std::size_t p = 0;
    for (auto& hand : hands) {
        hand.append(rest.subspan(p, 3));
        p += 3;
    }
    return hands;
}

}  // namespace vorlen
