#include "app/net/social/friend_records.h"

#include "app/net/reply_decoding.h"

namespace vorlen {

FriendPlayer decodeFriendPlayer(const Json& object) {
    FriendPlayer player;
    player.id = decode::text(object, "id");
    player.tag = decode::text(object, "tag");
    player.displayName = decode::text(object, "displayName");
    decode::validateOnly(object, "countryCode", decode::JsonKind::Text);
    decode::validateOnly(object, "city", decode::JsonKind::Text);
    player.avatarUrl = decode::text(object, "avatarUrl");
    player.online = decode::flag(object, "online");
    player.vip = decode::flag(object, "vip");
    player.unread = decode::number(object, "unread");
    return player;
}

FriendLists decodeFriendLists(const Json& reply) {
    return FriendLists{.friends = decode::recordList(reply, "friends", decodeFriendPlayer),
                       .incoming = decode::recordList(reply, "incoming", decodeFriendPlayer),
                       .outgoing = decode::recordList(reply, "outgoing", decodeFriendPlayer)};
}

QList<FriendPlayer> decodeBlockedPlayers(const Json& reply) {
    return decode::recordList(reply, "players", decodeFriendPlayer);
}

QString decodeFriendRequestStatus(const Json& reply) {
    return decode::text(reply, "status", QStringLiteral("pending"));
}

}  // namespace vorlen
