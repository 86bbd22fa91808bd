/*
 * Decodes another player's public profile and the leaderboard rows. The profile takes its leading
 * fields from decodePlayerIdentity, which it shares with other player records.
 */
#include "app/net/social/player_records.h"

#include "app/net/reply_decoding.h"
#include "app/net/social/player_identity.h"

namespace vorlen {

PublicPlayer decodePublicPlayer(const Json& reply) {
    PublicPlayer player;
    decodePlayerIdentity(reply, player);
    // The stats are decoded only when the reply carries a "stats" object.
    if (const Json* stats = decode::optionalRecord(reply, "stats")) {
        player.stats = decodePlayerStatsView(*stats);
    }
    player.vip = decode::flag(reply, "vip");
    // online is type-checked as a flag and not kept.
    decode::validateOnly(reply, "online", decode::JsonKind::Flag);
    player.isMe = decode::flag(reply, "isMe");
    player.friendship = decode::text(reply, "friendship", QStringLiteral("none"));
    return player;
}

LeaderEntry decodeLeaderEntry(const Json& object, qsizetype index) {
    // position comes from the index that recordList passes, so the third entry (index 2) gets
    // position 3.
    return LeaderEntry{.position = index + 1,
                       .playerId = decode::text(object, "playerId"),
                       .displayName = decode::text(object, "displayName", decode::TextKind::Name),
                       .avatarUrl = decode::text(object, "avatarUrl"),
                       .rating = decode::number(object, "rating"),
                       .matches = decode::number(object, "matches"),
                       .wins = decode::number(object, "wins"),
                       .rank = readPlayerRankView(decode::optionalRecord(object, "rank"))};
}

QList<LeaderEntry> decodeLeaderboard(const Json& reply) {
    return decode::recordList(reply, "entries", decodeLeaderEntry);
}

}  // namespace vorlen
