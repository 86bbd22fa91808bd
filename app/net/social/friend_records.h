#pragma once

#include <QList>
#include <QString>

#include "app/net/json.h"

namespace vorlen {

// A friend, a player in a friend request, or a blocked player.
struct FriendPlayer {
    QString id = {};
    QString tag = {};
    QString displayName = {};
    QString avatarUrl = {};
    bool online = false;
    bool vip = false;
    qint64 unread = 0;  // unread direct messages from this player

    friend bool operator==(const FriendPlayer&, const FriendPlayer&) = default;
};

// The signed-in player's friends and the requests waiting either way.
struct FriendLists {
    QList<FriendPlayer> friends = {};
    QList<FriendPlayer> incoming = {};  // waiting for the player's answer
    QList<FriendPlayer> outgoing = {};  // the player's own, waiting for an answer

    bool isEmpty() const { return friends.isEmpty() && incoming.isEmpty() && outgoing.isEmpty(); }

    friend bool operator==(const FriendLists&, const FriendLists&) = default;
};

FriendPlayer decodeFriendPlayer(const Json& object);
FriendLists decodeFriendLists(const Json& reply);
// "players" of the blocked-players reply.
QList<FriendPlayer> decodeBlockedPlayers(const Json& reply);
// "status" of a friend request: "accepted" when the two are friends at once; "pending" when absent.
QString decodeFriendRequestStatus(const Json& reply);

}  // namespace vorlen
