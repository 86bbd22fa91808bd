/*
 * Implements StoreApi's requests. The four catalogue lists are plain GETs sent without kSignedIn.
 * The missions list is a GET sent with kSignedIn. The purchases and claimMission post a body with
 * one member naming the item, and claimTrial posts an empty object. Each reply is then handed,
 * through decoded, to its decoder from the record files.
 */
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

QCoro::Task<TicketPurchase> StoreApi::buyTicket(QString ticketId) const {
    // The ticket id goes under "ticket"; each purchase names its item under its own member:
    // "bundle", "plan", "mission".
    return decoded(
        _post("/me/tickets/buy", jsonObject({{"ticket", jsonText(ticketId)}}), kSignedIn),
        decodeTicketPurchase);
}

QCoro::Task<QDateTime> StoreApi::claimTrial() const {
    // An empty object is still sent as the body, since this claim names no item.
    return decoded(_post("/me/tickets/trial", Json::object(), kSignedIn), decodeTrialPass);
}

QCoro::Task<std::optional<Wallet>> StoreApi::buyGiftBundle(QString bundleId) const {
    // decodePurchaseWallet is the decoder itself, so the whole result is the optional wallet.
    return decoded(
        _post("/me/gift-bundles/buy", jsonObject({{"bundle", jsonText(bundleId)}}), kSignedIn),
        decodePurchaseWallet);
}

QCoro::Task<VipSubscription> StoreApi::subscribeVip(QString planId) const {
    return decoded(_post("/me/vip/subscribe", jsonObject({{"plan", jsonText(planId)}}), kSignedIn),
                   decodeVipSubscription);
}

QCoro::Task<QList<MissionView>> StoreApi::missions() const {
    return decoded(_get("/me/missions", kSignedIn), decodeMissions);
}

QCoro::Task<MissionClaim> StoreApi::claimMission(QString missionId) const {
    return decoded(
        _post("/me/missions/claim", jsonObject({{"mission", jsonText(missionId)}}), kSignedIn),
        decodeMissionClaim);
}

}  // namespace vorlen
