#include "app/game/bid_texts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/l10n/app_localizations.h"
#include "app/l10n/labels.h"
#include "scoring.h"

namespace vorlen {
namespace {

constexpr std::array<std::string_view, 6> kContractNames = {"trefle", "carreau", "coeur",
                                                            "pique",  "sans",    "tout"};

QString passLabel() {
    return tr2(u"Passe", u"تمرير");
}

QString akwinsLabel() {
    return tr2(u"Coinche", u"أكوينس");
}

}  // namespace

SeatBid seatBidOf(BidAction action, std::optional<Bid> contract) {
    switch (action.kind) {
        case BidKind::pass:
            return {passLabel(), std::nullopt, true, false};
        case BidKind::bid:
            return {Labels::bid(AppText::current(), action.bid), action.bid.trump(), false, false};
        case BidKind::akwins: {
            QString label = akwinsLabel();
            if (contract) label += u' ' + QString::number(roundValue(*contract, true));
            return {label, std::nullopt, false, true};
        }
    }
    return {};
}

BidBarView bidBarOf(const std::vector<BidAction>& legal) {
    const auto isLegal = [&](BidAction action) {
        return std::find(legal.begin(), legal.end(), action) != legal.end();
    };
    BidBarView bar;
    bar.options.push_back(
        {passLabel(), std::nullopt, BidAction::pass(), isLegal(BidAction::pass()), true, false});
    for (std::string_view name : kContractNames) {
        const Bid bid = *bidFromName(name);
        const BidAction action = BidAction::make(bid);
        bar.options.push_back({Labels::bid(AppText::current(), bid), bid.trump(), action,
                               isLegal(action), false, false});
    }
    if (isLegal(BidAction::akwins()))
        bar.options.push_back(
            {akwinsLabel(), std::nullopt, BidAction::akwins(), true, false, true});
    return bar;
}

}  // namespace vorlen
