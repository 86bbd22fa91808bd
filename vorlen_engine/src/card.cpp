/*
 * Maps suits and ranks to their names, letters and texts through tables indexed by enum value, in
 * both directions. On top of those tables it reads and writes card codes of a suit letter plus a
 * rank text, and it builds the 32-card deck in index order.
 */
#include "card.h"

#include <array>

namespace vorlen {
namespace {

constexpr std::array<std::string_view, kSuitCount> kSuitNames{"trefle", "carreau", "coeur",
                                                              "pique"};
constexpr std::array<char, kSuitCount> kSuitLetters{'T', 'C', 'H', 'S'};
constexpr std::array<std::string_view, kRankCount> kRankTexts{"7", "8", "9", "10",
                                                              "J", "Q", "K", "A"};

}  // namespace

std::string_view suitName(Suit suit) {
    // The enum's value indexes the table directly, so only the four declared suits are valid here.
    return kSuitNames[static_cast<int>(suit)];
}
char suitLetter(Suit suit) {
    return kSuitLetters[static_cast<int>(suit)];
}
std::string_view rankText(Rank rank) {
    return kRankTexts[static_cast<int>(rank)];
}

std::optional<Suit> suitFromName(std::string_view name) {
    for (int i = 0; i < kSuitCount; ++i)
        if (kSuitNames[i] == name) return static_cast<Suit>(i);
    return std::nullopt;
}

std::optional<Suit> suitFromLetter(char letter) {
    for (int i = 0; i < kSuitCount; ++i)
        if (kSuitLetters[i] == letter) return static_cast<Suit>(i);
    return std::nullopt;
}

std::optional<Rank> rankFromText(std::string_view text) {
    for (int i = 0; i < kRankCount; ++i)
        if (kRankTexts[i] == text) return static_cast<Rank>(i);
    return std::nullopt;
}

std::string Card::code() const {
    std::string out(1, suitLetter(suit));
    out += rankText(rank);
    return out;
}

// The first character is the suit letter and the rest is the rank text: H10 gives the ten of
// coeur, while T1 or a one-character code gives nothing. The size check keeps front() off an empty
// view.
std::optional<Card> cardFromCode(std::string_view code) {
    if (code.size() < 2) return std::nullopt;
    const auto suit = suitFromLetter(code.front());
    const auto rank = rankFromText(code.substr(1));
    if (!suit || !rank) return std::nullopt;
    return Card{*suit, *rank};
}

std::vector<Card> buildDeck() {
    std::vector<Card> deck;
    deck.reserve(kDeckSize);
    // Index order: 0 is T7, 7 is TA, 8 is C7 and 31 is SA.
    for (int i = 0; i < kDeckSize; ++i) deck.push_back(Card::fromIndex(i));
    return deck;
}

std::ostream& operator<<(std::ostream& out, Card card) {
    return out << card.code();
}

}  // namespace vorlen
