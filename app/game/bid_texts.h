#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "app/game/views/bid_bar_view.h"
#include "app/game/views/seat_bid.h"
#include "bid.h"

namespace vorlen {

class AppLocalizations;

// The bubble of a seat's bidding action; `contract` is the high bid the action answered
// (an akwins bubble shows the doubled round value).
SeatBid seatBidOf(BidAction action, std::optional<Bid> contract);

// The bid bar for the legal actions of the seat: pass, the six contracts, and akwins when legal.
BidBarView bidBarOf(const std::vector<BidAction>& legal);

// The words of a bubble and of a bid bar button: "Passe", the contract's name, or "Coinche"
// followed by the round value when the bubble carries one.
QString bidLabel(const AppLocalizations& l10n, const SeatBid& bid);
QString bidLabel(const AppLocalizations& l10n, const BidOption& option);

}  // namespace vorlen
