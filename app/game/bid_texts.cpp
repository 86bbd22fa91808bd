/*
 * Turns bidding actions into what the table shows: the bubble over a seat, the buttons of the bid
 * bar and their localized words. bidBarOf always lists pass and the six contracts, each enabled
 * only when it appears in the legal list, and adds akwins only while it is legal. The two bidLabel
 * overloads share actionLabel, and only a bubble can append the akwins value.
 */
#include "app/game/bid_texts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/l10n/app_localizations.h"
#include "app/l10n/labels.h"
#include "scoring.h"

namespace vorlen {
namespace {

// Each name is resolved with bidFromName and dereferenced, so each must name a contract. This
// order is the order of the bar's buttons.
constexpr std::array<std::string_view, 6> kContractNames = {"trefle", "carreau", "coeur",
                                                            "pique",  "sans",    "tout"};

QString actionLabel(const AppLocalizations& l10n, BidAction action) {
    switch (action.kind) {
        case BidKind::pass:
            return tr2(l10n, u"Passe", u"تمرير");
        case BidKind::bid:
            return Labels::bid(l10n, action.bid);
        case BidKind::akwins:
            return tr2(l10n, u"Coinche", u"أكوينس");
    }
    // Reached only by a kind outside the three cases.
    return {};
}

}  // namespace

SeatBid seatBidOf(BidAction action, std::optional<Bid> contract) {
    SeatBid bid{action, std::nullopt};
    // The bubble shows roundValue of the answered contract with its second argument true. Without
    // a contract there is no value.
    if (action.kind == BidKind::akwins && contract) bid.akwinsValue = roundValue(*contract, true);
    return bid;
}

BidBarView bidBarOf(const std::vector<BidAction>& legal) {
    const auto isLegal = [&](BidAction action) {
        return std::find(legal.begin(), legal.end(), action) != legal.end();
    };
    BidBarView bar;
    // Pass is always the first button, disabled while it is not legal.
    bar.options.push_back({BidAction::pass(), isLegal(BidAction::pass())});
    for (std::string_view name : kContractNames) {
        const BidAction action = BidAction::make(*bidFromName(name));
        bar.options.push_back({action, isLegal(action)});
    }
    // Unlike the contracts, akwins gets no disabled button: it is simply left out.
    if (isLegal(BidAction::akwins())) bar.options.push_back({BidAction::akwins(), true});
    return bar;
}

QString bidLabel(const AppLocalizations& l10n, const SeatBid& bid) {
    QString label = actionLabel(l10n, bid.action);
    // For example "Coinche" and a value of 160 give "Coinche 160".
    if (bid.akwinsValue) label += u' ' + QString::number(*bid.akwinsValue);
    return label;
}

QString bidLabel(const AppLocalizations& l10n, const BidOption& option) {
    return actionLabel(l10n, option.action);
}

}  // namespace vorlen
