#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "bid.h"

namespace vorlen {

// One button of the bid bar; `action` is handed back when it is chosen.
struct BidOption {
    QString label;
    std::optional<Suit> suit;  // the trump suit of a suit contract, for its symbol
    BidAction action;
    bool enabled = false;
    bool isPass = false;
    bool isAkwins = false;

    friend bool operator==(const BidOption&, const BidOption&) = default;
};

// The bidding buttons shown while the viewer must speak.
struct BidBarView {
    std::vector<BidOption> options;
};

}  // namespace vorlen
