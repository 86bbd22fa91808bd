/*
 * Converts contracts and bidding actions to and from their short text codes, and names the two
 * enums for debugging. Parsing never throws: unknown text gives an empty optional.
 */
#include "bid.h"

namespace vorlen {

// Suit contracts use the suit letter (coeur gives H). Sans and tout use N and A, which are not
// suit letters, so the codes never clash.
std::string Bid::code() const {
    switch (type) {
        case BidType::sans:
            return "N";
        case BidType::tout:
            return "A";
        case BidType::suit:
            break;
    }
    return std::string(1, suitLetter(suit));
}

std::string BidAction::code() const {
    switch (kind) {
        case BidKind::pass:
            return "P";
        case BidKind::akwins:
            return "K";
        case BidKind::bid:
            break;
    }
    std::string out(1, 'B');  // not "B" + code: GCC 12 warns wrongly on that form (-Wrestrict)
    out += bid.code();
    return out;
}

// N and A are checked first. Any other text must be exactly one suit letter, so H gives coeur,
// while HH or an empty text give nothing.
std::optional<Bid> bidFromCode(std::string_view code) {
    if (code == "N") return Bid::sans();
    if (code == "A") return Bid::tout();
    if (code.size() != 1) return std::nullopt;
    if (const auto suit = suitFromLetter(code.front())) return Bid::ofSuit(*suit);
    return std::nullopt;
}

std::optional<Bid> bidFromName(std::string_view name) {
    if (name == "sans") return Bid::sans();
    if (name == "tout") return Bid::tout();
    if (const auto suit = suitFromName(name)) return Bid::ofSuit(*suit);
    return std::nullopt;
}

// Needs B plus at least one character. BH gives a coeur bid and BN gives sans. B alone or BHX give
// nothing, because what follows B must be a whole contract code.
std::optional<BidAction> bidActionFromCode(std::string_view code) {
    if (code == "P") return BidAction::pass();
    if (code == "K") return BidAction::akwins();
    if (code.size() >= 2 && code.front() == 'B') {
        if (const auto bid = bidFromCode(code.substr(1))) return BidAction::make(*bid);
    }
    return std::nullopt;
}

// The final return covers values outside the enum, which the switch does not name.
std::string_view debugName(BidType type) {
    switch (type) {
        case BidType::suit:
            return "BidType.suit";
        case BidType::sans:
            return "BidType.sans";
        case BidType::tout:
            return "BidType.tout";
    }
    return "BidType.?";
}

std::string_view debugName(BidKind kind) {
    switch (kind) {
        case BidKind::pass:
            return "BidKind.pass";
        case BidKind::bid:
            return "BidKind.bid";
        case BidKind::akwins:
            return "BidKind.akwins";
    }
    return "BidKind.?";
}

// Enums print their debug names, while bids and actions print their codes; for example, a pique
// bid action prints as BS.
std::ostream& operator<<(std::ostream& out, BidType type) {
    return out << debugName(type);
}
std::ostream& operator<<(std::ostream& out, BidKind kind) {
    return out << debugName(kind);
}
std::ostream& operator<<(std::ostream& out, Bid bid) {
    return out << bid.code();
}
std::ostream& operator<<(std::ostream& out, BidAction action) {
    return out << action.code();
}

}  // namespace vorlen
