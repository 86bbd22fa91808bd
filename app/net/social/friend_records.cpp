/*
 * Decodes friend and blocked-player replies with one player decoder that every list reuses.
 */
#include "app/net/social/friend_records.h"

#include "app/net/reply_decoding.h"
#include "app/net/social/player_identity.h"

namespace vorlen {

FriendPlayer decodeFriendPlayer(const Json& object) {
    FriendPlayer player;
    decodePlayerIdentity(object, player);
    player.online = decode::flag(object, "online");
    player.vip = decode::flag(object, "vip");
    // Truncated like any number: an unread count of 2.7 reads as 2.
    player.unread = decode::number(object, "unread");
    return player;
}

FriendLists decodeFriendLists(const Json& reply) {
    // Each list that is absent or null is empty; an element that is not an object throws
    // DecodeError naming the list.
    return FriendLists{.friends = decode::recordList(reply, "friends", decodeFriendPlayer),
                       .incoming = decode::recordList(reply, "incoming", decodeFriendPlayer),
                       .outgoing = decode::recordList(reply, "outgoing", decodeFriendPlayer)};
}

QList<FriendPlayer> decodeBlockedPlayers(const Json& reply) {
    return decode::recordList(reply, "players", decodeFriendPlayer);
}

QString decodeFriendRequestStatus(const Json& reply) {
    // Read as body text: absent or null gives "pending", and a non-string throws.
    return decode::text(reply, "status", QStringLiteral("pending"));
}

}  // namespace vorlen
