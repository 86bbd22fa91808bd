#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/net/api_requests.h"
#include "app/net/store/purchase_records.h"
#include "app/net/store/store_records.h"

namespace vorlen {

// The store (play passes, gift bundles, diamond packs, VIP plans), its purchases, the free trial
// pass and the missions. Purchases, claims and missions speak for the signed-in player. Callers
// single out 402 (too few diamonds) for the three purchases, 409 for claimTrial and claimMission
// (the state changed on the server) and 503 for missions (unavailable for now).
class StoreApi : public virtual ApiRequests {
public:
    QCoro::Task<QList<TicketView>> tickets() const;
    QCoro::Task<QList<GiftBundleView>> giftBundles() const;
    QCoro::Task<QList<DiamondPackView>> diamondPacks() const;
    QCoro::Task<QList<VipPlanView>> vipPlans() const;
    QCoro::Task<TicketPurchase> buyTicket(QString ticketId) const;
    // The end of the trial pass.
    QCoro::Task<QDateTime> claimTrial() const;
    // The wallet after the purchase, when the reply has one.
    QCoro::Task<std::optional<Wallet>> buyGiftBundle(QString bundleId) const;
    QCoro::Task<VipSubscription> subscribeVip(QString planId) const;
    QCoro::Task<QList<MissionView>> missions() const;
    QCoro::Task<MissionClaim> claimMission(QString missionId) const;
};

}  // namespace vorlen
