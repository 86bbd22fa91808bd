#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vorlen {

// Suits and ranks are small enums; their names and codes are the texts the rest of the
// system speaks (wire, statistics, card art keys).
enum class Suit : std::uint8_t { trefle, carreau, coeur, pique };
enum class Rank : std::uint8_t { r7, r8, r9, r10, J, Q, K, A };

inline constexpr int kSuitCount = 4;
inline constexpr int kRankCount = 8;
inline constexpr int kDeckSize = 32;

std::string_view suitName(Suit suit);  // "trefle", "carreau", "coeur", "pique"
char suitLetter(Suit suit);            // 'T', 'C', 'H', 'S'
std::string_view rankText(Rank rank);  // "7" … "10", "J", "Q", "K", "A"
std::optional<Suit> suitFromName(std::string_view name);
std::optional<Suit> suitFromLetter(char letter);
std::optional<Rank> rankFromText(std::string_view text);

struct Card {
    Suit suit;
    Rank rank;

    // Deck position: suit by suit, rank order 7..A.
    constexpr int index() const {
        return static_cast<int>(suit) * kRankCount + static_cast<int>(rank);
    }
    static constexpr Card fromIndex(int i) {
        return {static_cast<Suit>(i / kRankCount), static_cast<Rank>(i % kRankCount)};
    }
    std::string code() const;

    // One 16-bit comparison: hands are searched for cards on every play.
    friend constexpr bool operator==(Card a, Card b) {
        return std::bit_cast<std::uint16_t>(a) == std::bit_cast<std::uint16_t>(b);
    }
};
static_assert(sizeof(Card) == 2);

// Reads "T7", "H10", "SJ", … ; nothing for anything else.
std::optional<Card> cardFromCode(std::string_view code);

// The 32 cards, trefle, carreau, coeur, pique; each 7, 8, 9, 10, J, Q, K, A.
std::vector<Card> buildDeck();

struct PlayedCard {
    Card card;
    int seat;
    friend constexpr bool operator==(PlayedCard, PlayedCard) = default;
};
using Trick = std::vector<PlayedCard>;

std::ostream& operator<<(std::ostream& out, Card card);

}  // namespace vorlen

template <>
struct std::hash<vorlen::Card> {
    std::size_t operator()(vorlen::Card card) const noexcept {
        return static_cast<std::size_t>(card.index());
    }
};
