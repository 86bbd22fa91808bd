#pragma once

#include <optional>
#include <vector>

#include "bid.h"
#include "card.h"

namespace vorlen {

// One button of the bid bar; `action` is handed back when it is chosen. The table words it.
struct BidOption {
    BidAction action;
    bool enabled = false;

    // The trump suit of a suit contract, for its symbol.
    std::optional<Suit> suit() const {
        return action.contract() ? action.contract()->trump() : std::nullopt;
    }
    bool isPass() const { return action.kind == BidKind::pass; }
    bool isAkwins() const { return action.kind == BidKind::akwins; }

    friend bool operator==(const BidOption&, const BidOption&) = default;
};

// The bidding buttons shown while the viewer must speak: pass, the six contracts, then akwins
// only when it is legal.
struct BidBarView {
    std::vector<BidOption> options;
};

}  // namespace vorlen
