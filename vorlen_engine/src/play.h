#pragma once

#include <array>
#include <span>

#include "bid.h"
#include "card.h"
#include "card_list.h"

namespace vorlen {

// Ranks of one suit, strongest first.
using RankOrder = std::array<Rank, kRankCount>;

inline constexpr RankOrder kTrumpOrder{Rank::J, Rank::r9, Rank::A,  Rank::r10,
                                       Rank::K, Rank::Q,  Rank::r8, Rank::r7};
inline constexpr RankOrder kPlainOrder{Rank::A, Rank::r10, Rank::K,  Rank::Q,
                                       Rank::J, Rank::r9,  Rank::r8, Rank::r7};

// Follow the lead suit when possible, else anything; in hand order.
CardList legalPlays(std::span<const Card> hand, std::span<const PlayedCard> trick);

// Not following although the hand (before the card leaves it) holds the lead suit.
bool isFouja(std::span<const Card> hand, std::span<const PlayedCard> trick, Card card);

constexpr bool isTrumpSuit(Bid bid, Suit suit) {
    return bid.type == BidType::suit && bid.suit == suit;
}

// Whether a suit ranks and counts as trumps under the contract.
constexpr bool ranksAsTrump(Bid bid, Suit suit) {
    return bid.type == BidType::tout || isTrumpSuit(bid, suit);
}
constexpr bool countsAsTrump(Bid bid, Suit suit) {
    return bid.type != BidType::suit || bid.suit == suit;
}

constexpr const RankOrder& orderFor(Bid bid, Suit suit) {
    return ranksAsTrump(bid, suit) ? kTrumpOrder : kPlainOrder;
}

namespace detail {
// Tables indexed by rank (7..A): position in an order, and units.
constexpr std::array<int, kRankCount> positionsIn(const RankOrder& order) {
    std::array<int, kRankCount> positions{};
    for (int i = 0; i < kRankCount; ++i) positions[static_cast<int>(order[i])] = i;
    return positions;
}
inline constexpr auto kTrumpStrength = positionsIn(kTrumpOrder);
inline constexpr auto kPlainStrength = positionsIn(kPlainOrder);
inline constexpr std::array<int, kRankCount> kTrumpUnits{0, 0, 14, 10, 20, 3, 4, 11};
inline constexpr std::array<int, kRankCount> kPlainUnits{0, 0, 0, 10, 2, 3, 4, 11};
}  // namespace detail

// 0 is the strongest rank of the card's suit under the contract.
constexpr int strength(Bid bid, Card card) {
    const auto& table =
        ranksAsTrump(bid, card.suit) ? detail::kTrumpStrength : detail::kPlainStrength;
    return table[static_cast<int>(card.rank)];
}

constexpr int cardUnits(Bid bid, Card card) {
    const auto& table = countsAsTrump(bid, card.suit) ? detail::kTrumpUnits : detail::kPlainUnits;
    return table[static_cast<int>(card.rank)];
}

// Seat of the card winning the trick so far. The trick must hold at least one card.
int trickWinner(std::span<const PlayedCard> trick, Bid bid);

int trickUnits(std::span<const PlayedCard> trick, Bid bid);

}  // namespace vorlen
