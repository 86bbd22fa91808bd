#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "card.h"

namespace vorlen {

enum class BidType : std::uint8_t { suit, sans, tout };
enum class BidKind : std::uint8_t { pass, bid, akwins };

// A contract. `suit` only means something for a suit contract.
struct Bid {
    BidType type = BidType::suit;
    Suit suit = Suit::trefle;

    static constexpr Bid ofSuit(Suit s) { return {BidType::suit, s}; }
    static constexpr Bid sans() { return {BidType::sans, Suit::trefle}; }
    static constexpr Bid tout() { return {BidType::tout, Suit::trefle}; }

    constexpr std::optional<Suit> trump() const {
        return type == BidType::suit ? std::optional<Suit>(suit) : std::nullopt;
    }
    std::string code() const;  // "T", "C", "H", "S", "N", "A"

    friend constexpr bool operator==(Bid a, Bid b) {
        return a.type == b.type && (a.type != BidType::suit || a.suit == b.suit);
    }
};

// A bidding action. `bid` only means something for kind `bid`.
struct BidAction {
    BidKind kind = BidKind::pass;
    Bid bid{};

    static constexpr BidAction pass() { return {BidKind::pass, {}}; }
    static constexpr BidAction make(Bid b) { return {BidKind::bid, b}; }
    static constexpr BidAction akwins() { return {BidKind::akwins, {}}; }

    constexpr std::optional<Bid> contract() const {
        return kind == BidKind::bid ? std::optional<Bid>(bid) : std::nullopt;
    }
    std::string code() const;  // "P", "B" + contract code, "K"

    friend constexpr bool operator==(BidAction a, BidAction b) {
        return a.kind == b.kind && (a.kind != BidKind::bid || a.bid == b.bid);
    }
};

// "N" is sans, "A" tout, a suit letter that suit's contract.
std::optional<Bid> bidFromCode(std::string_view code);
// "trefle", "carreau", "coeur", "pique", "sans", "tout".
std::optional<Bid> bidFromName(std::string_view name);
// "P", "K" or "B" followed by a contract code.
std::optional<BidAction> bidActionFromCode(std::string_view code);

// Debug texts: "BidType.suit", "BidKind.akwins", …
std::string_view debugName(BidType type);
std::string_view debugName(BidKind kind);

std::ostream& operator<<(std::ostream& out, BidType type);
std::ostream& operator<<(std::ostream& out, BidKind kind);
std::ostream& operator<<(std::ostream& out, Bid bid);
std::ostream& operator<<(std::ostream& out, BidAction action);

}  // namespace vorlen
