#pragma once

#include <optional>

#include "bid.h"
#include "card.h"

namespace vorlen {

// The bid bubble shown at a seat after its bidding action. It carries what the seat did, not a
// text: the table words it in the language of the moment.
struct SeatBid {
    BidAction action;
    std::optional<int> akwinsValue = std::nullopt;  // the doubled round value of an akwins bubble

    // The trump suit of a suit bid, for its symbol.
    std::optional<Suit> suit() const {
        return action.contract() ? action.contract()->trump() : std::nullopt;
    }
    bool isPass() const { return action.kind == BidKind::pass; }
    bool isAkwins() const { return action.kind == BidKind::akwins; }

    friend bool operator==(const SeatBid&, const SeatBid&) = default;
};

}  // namespace vorlen
