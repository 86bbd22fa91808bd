/*
 * Decodes the replies of store purchases and claims. Each one reads its wallet through
 * decodePurchaseWallet, which keeps an absent wallet apart from an empty one.
 */
#include "app/net/store/purchase_records.h"

#include "app/net/reply_decoding.h"

namespace vorlen {

std::optional<Wallet> decodePurchaseWallet(const Json& reply) {
    // optionalRecord is used here only to test for presence before countMap reads the same member.
    if (!decode::optionalRecord(reply, "wallet")) return std::nullopt;
    return decode::countMap(reply, "wallet");
}

TicketPurchase decodeTicketPurchase(const Json& reply) {
    TicketPurchase purchase;
    purchase.wallet = decodePurchaseWallet(reply);
    purchase.passUntil = decode::requiredInstant(reply, "passUntil");
    purchase.suggestVip = decode::flag(reply, "suggestVip");
    return purchase;
}

VipSubscription decodeVipSubscription(const Json& reply) {
    VipSubscription subscription;
    subscription.wallet = decodePurchaseWallet(reply);
    subscription.until = decode::requiredInstant(reply, "until");
    return subscription;
}

MissionClaim decodeMissionClaim(const Json& reply) {
    MissionClaim claim;
    claim.wallet = decodePurchaseWallet(reply);
    // claim.stats stays empty unless the reply has a "stats" object.
    if (const Json* stats = decode::optionalRecord(reply, "stats")) {
        claim.stats = decodePlayerStatsView(*stats);
    }
    return claim;
}

QDateTime decodeTrialPass(const Json& reply) {
    // The whole reply of a trial claim comes down to this one required instant.
    return decode::requiredInstant(reply, "passUntil");
}

}  // namespace vorlen
