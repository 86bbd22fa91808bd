#include "app/net/store/store_api.h"

namespace vorlen {

QCoro::Task<QList<TicketView>> StoreApi::tickets() const {
    return decoded(_get("/store/tickets"), decodeTickets);
}

QCoro::Task<QList<GiftBundleView>> StoreApi::giftBundles() const {
    return decoded(_get("/store/gift-bundles"), decodeGiftBundles);
}

QCoro::Task<QList<DiamondPackView>> StoreApi::diamondPacks() const {
    return decoded(_get("/store/diamond-packs"), decodeDiamondPacks);
}

QCoro::Task<QList<VipPlanView>> StoreApi::vipPlans() const {
    return decoded(_get("/store/vip"), decodeVipPlans);
}

QCoro::Task<TicketPurchase> StoreApi::buyTicket(QString token, QString ticketId) const {
    return decoded(_post("/me/tickets/buy", jsonObject({{"ticket", jsonText(ticketId)}}), token),
                   decodeTicketPurchase);
}

QCoro::Task<QDateTime> StoreApi::claimTrial(QString token) const {
    return decoded(_post("/me/tickets/trial", Json::object(), token), decodeTrialPass);
}

QCoro::Task<std::optional<Wallet>> StoreApi::buyGiftBundle(QString token, QString bundleId) const {
    return decoded(
        _post("/me/gift-bundles/buy", jsonObject({{"bundle", jsonText(bundleId)}}), token),
        decodePurchaseWallet);
}

QCoro::Task<VipSubscription> StoreApi::subscribeVip(QString token, QString planId) const {
    return decoded(_post("/me/vip/subscribe", jsonObject({{"plan", jsonText(planId)}}), token),
                   decodeVipSubscription);
}

QCoro::Task<QList<MissionView>> StoreApi::missions(QString token) const {
    return decoded(_get("/me/missions", {.token = token}), decodeMissions);
}

QCoro::Task<MissionClaim> StoreApi::claimMission(QString token, QString missionId) const {
    return decoded(
        _post("/me/missions/claim", jsonObject({{"mission", jsonText(missionId)}}), token),
        decodeMissionClaim);
}

}  // namespace vorlen
