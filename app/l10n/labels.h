#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "app/l10n/app_localizations.h"
#include "bid.h"
#include "card.h"

namespace vorlen {

// The shared names of contracts, suits, cards, round outcomes and empty seats.
namespace Labels {

// The contract's name, " · Coinche" appended under akwins; "no contract" without one.
QString bid(const AppLocalizations& l10n, std::optional<Bid> bid, bool akwins = false);
// A suit by its data name ("trefle", …); any other text comes back unchanged.
QString suit(const AppLocalizations& l10n, std::string_view suit);
QString card(const AppLocalizations& l10n, Card card);
// A rank by its text ("7" … "A"); any other text comes back unchanged.
QString cardRank(const AppLocalizations& l10n, std::string_view rank);
// A round outcome word; "ok" and any unknown word read as a made contract.
QString reason(const AppLocalizations& l10n, std::string_view reason);
// The name shown for a view seat without a player.
QString seat(const AppLocalizations& l10n, int viewSeat);

}  // namespace Labels
}  // namespace vorlen
