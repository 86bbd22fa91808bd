/*
 * Rules for a single trick: the cards a hand may play, whether a play is a revoke (fouja), which
 * seat wins, and what the trick is worth. Each function takes the trick as played so far, and its
 * first card sets the lead suit.
 */
#include "play.h"

#include <algorithm>
#include <stdexcept>

namespace vorlen {
namespace {

bool holdsSuit(std::span<const Card> hand, Suit suit) {
    return std::any_of(hand.begin(), hand.end(), [suit](Card c) { return c.suit == suit; });
}

}  // namespace

CardList legalPlays(std::span<const Card> hand, std::span<const PlayedCard> trick) {
    CardList legal;
    if (!trick.empty()) {
        const Suit lead = trick.front().card.suit;
        legal.appendWhere(hand, [lead](Card card) { return card.suit == lead; });
    }
    // On an empty trick, or when the hand holds none of the lead suit, the whole hand is legal.
    if (legal.empty()) legal.append(hand);
    return legal;
}

bool isFouja(std::span<const Card> hand, std::span<const PlayedCard> trick, Card card) {
    if (trick.empty()) return false;
    const Suit lead = trick.front().card.suit;
    return card.suit != lead && holdsSuit(hand, lead);
}

int trickWinner(std::span<const PlayedCard> trick, Bid bid) {
    if (trick.empty()) throw std::invalid_argument("trickWinner needs at least one card");
    // Trumps outrank the lead suit, which outranks the rest; then strength decides.
    const Suit lead = trick.front().card.suit;
    // The lowest key wins. A trump keeps its strength, a lead-suit card adds kRankCount, and any
    // other card adds twice that, so even the weakest trump beats every lead-suit card. Without a
    // suit contract no card is in the trump tier.
    auto key = [&](Card card) {
        const int tier = isTrumpSuit(bid, card.suit) ? 0 : card.suit == lead ? 1 : 2;
        return tier * kRankCount + strength(bid, card);
    };
    int winner = trick.front().seat;
    int best = key(trick.front().card);
    for (const PlayedCard& played : trick.subspan(1)) {
        const int k = key(played.card);
        // The comparison is strict, so the earlier card keeps a tie.
        if (k < best) {
            best = k;
            winner = played.seat;
        }
    }
    return winner;
}

int trickUnits(std::span<const PlayedCard> trick, Bid bid) {
    int units = 0;
    // The last-trick bonus is not included; Round::collectTrick adds it.
    for (const PlayedCard& played : trick) units += cardUnits(bid, played.card);
    return units;
}

}  // namespace vorlen
