/*
 * Turns the account's progress replies into plain values: statistics, today's play allowance, VIP
 * status, the wallet and the VIP gift stock. Each decoder reads named members through the decode
 * helpers, and some members are only validated and then dropped.
 */
#include "app/net/account/progress_records.h"

namespace vorlen {

PlayerStatsView decodePlayerStatsView(const Json& object) {
    PlayerStatsView stats;
    stats.rating = decode::number(object, "rating");
    stats.matches = decode::number(object, "matches");
    stats.wins = decode::number(object, "wins");
    stats.losses = decode::number(object, "losses");
    // The total xp is validated but not kept; the view keeps xpToNext and levelProgress instead.
    decode::validateOnly(object, "xp", decode::JsonKind::Number);
    stats.level = decode::number(object, "level");
    stats.xpToNext = decode::number(object, "xpToNext");
    stats.levelProgress = decode::fraction(object, "levelProgress");
    stats.winStreak = decode::number(object, "winStreak");
    stats.bestStreak = decode::number(object, "bestStreak");
    stats.winRate = decode::number(object, "winRate");
    // The rank goes to readPlayerRankView as the pointer optionalRecord gives, leaving that
    // function to turn it into the optional rank.
    stats.rank = readPlayerRankView(decode::optionalRecord(object, "rank"));
    return stats;
}

PlayAllowanceView decodePlayAllowanceView(const Json& object) {
    return PlayAllowanceView{.limit = decode::number(object, "limit"),
                             .used = decode::number(object, "used"),
                             .remaining = decode::number(object, "remaining"),
                             .canPlay = decode::flag(object, "canPlay", true),
                             .passUntil = decode::lenientInstant(object, "passUntil"),
                             .graceUntil = decode::lenientInstant(object, "graceUntil"),
                             .trialAvailable = decode::flag(object, "trialAvailable"),
                             .bonus = decode::number(object, "bonus")};
}

VipStatus decodeVipStatus(const Json& object) {
    VipStatus vip;
    // The VIP wallet is the count map under "wallet", whereas decodeWallet reads a whole reply as
    // one.
    vip.wallet = decode::countMap(object, "wallet");
    vip.active = decode::flag(object, "active");
    vip.until = decode::lenientInstant(object, "until");
    vip.granted = decode::number(object, "granted");
    return vip;
}

Wallet decodeWallet(const Json& reply) {
    // No member name is given: the reply itself is the map, so {"diamonds": 5, "gift:7": 1} yields
    // two balances.
    return decode::countMap(reply);
}

qint64 decodeVipGiftStock(const Json& reply) {
    return decode::number(reply, "stock");
}

}  // namespace vorlen
