#pragma once

#include <QDateTime>

#include <optional>

#include "app/net/account/progress_records.h"
#include "app/net/json.h"

namespace vorlen {

// The wallet of a purchase reply is optional: a reply without one must not pass for an empty
// wallet, or a caller would show 0 diamonds and no gifts until the next refresh.

// The result of buyTicket.
struct TicketPurchase {
    QDateTime passUntil = {};  // required
    bool suggestVip = false;
    std::optional<Wallet> wallet = {};

    friend bool operator==(const TicketPurchase&, const TicketPurchase&) = default;
};

// The result of subscribeVip.
struct VipSubscription {
    QDateTime until = {};  // required
    std::optional<Wallet> wallet = {};

    friend bool operator==(const VipSubscription&, const VipSubscription&) = default;
};

// The result of claimMission; the statistics are likewise optional.
struct MissionClaim {
    std::optional<PlayerStatsView> stats = {};
    std::optional<Wallet> wallet = {};

    friend bool operator==(const MissionClaim&, const MissionClaim&) = default;
};

TicketPurchase decodeTicketPurchase(const Json& reply);
VipSubscription decodeVipSubscription(const Json& reply);
MissionClaim decodeMissionClaim(const Json& reply);
// "passUntil" of a claimed trial, required.
QDateTime decodeTrialPass(const Json& reply);
// "wallet" of a purchase reply (of buyGiftBundle as a whole); nothing when absent.
std::optional<Wallet> decodePurchaseWallet(const Json& reply);

}  // namespace vorlen
