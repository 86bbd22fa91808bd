#pragma once

#include <QString>

#include <optional>

#include "card.h"

namespace vorlen {

// The bid bubble shown at a seat after its bidding action.
struct SeatBid {
    QString label;
    std::optional<Suit> suit;  // the trump suit of a suit bid, for its symbol
    bool isPass = false;
    bool isAkwins = false;

    friend bool operator==(const SeatBid&, const SeatBid&) = default;
};

}  // namespace vorlen
