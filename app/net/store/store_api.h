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
// pass and the missions. token is the session's bearer token. Callers single out 402 (too few
// diamonds) for the three purchases, 409 for claimTrial and claimMission (the state changed on
// the server) and 503 for missions (unavailable for now).
class StoreApi : public virtual ApiRequests {
public:
    QCoro::Task<QList<TicketView>> tickets() const;
    QCoro::Task<QList<GiftBundleView>> giftBundles() const;
    QCoro::Task<QList<DiamondPackView>> diamondPacks() const;
    QCoro::Task<QList<VipPlanView>> vipPlans() const;
    QCoro::Task<TicketPurchase> buyTicket(QString token, QString ticketId) const;
    // The end of the trial pass.
    QCoro::Task<QDateTime> claimTrial(QString token) const;
    // The wallet after the purchase, when the reply has one.
    QCoro::Task<std::optional<Wallet>> buyGiftBundle(QString token, QString bundleId) const;
    QCoro::Task<VipSubscription> subscribeVip(QString token, QString planId) const;
    QCoro::Task<QList<MissionView>> missions(QString token) const;
    QCoro::Task<MissionClaim> claimMission(QString token, QString missionId) const;
};

}  // namespace vorlen
