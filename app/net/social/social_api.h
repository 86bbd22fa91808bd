#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/net/account/account_records.h"
#include "app/net/api_requests.h"
#include "app/net/social/friend_records.h"
#include "app/net/social/live_tables.h"
#include "app/net/social/message_records.h"
#include "app/net/social/notification_records.h"
#include "app/net/social/player_records.h"

namespace vorlen {

// Friends and friend requests, blocks and reports, direct messages, notifications, public
// profiles, the leaderboard, live tables and the player's own avatar. All but the leaderboard
// speak for the signed-in player; an id placed in a path is sent as one encoded segment (see
// pathSegment).
class SocialApi : public virtual ApiRequests {
public:
    QCoro::Task<FriendLists> friends() const;
    // The request's "status": "accepted" when the two are friends at once, else "pending".
    QCoro::Task<QString> requestFriend(QString tag) const;
    QCoro::Task<QString> requestFriendById(QString playerId) const;
    // These five give the reply object as it came.
    QCoro::Task<Json> acceptFriend(QString playerId) const;
    // Also refuses a received request and cancels a sent one.
    QCoro::Task<Json> removeFriend(QString playerId) const;
    QCoro::Task<Json> blockPlayer(QString playerId) const;
    QCoro::Task<Json> unblockPlayer(QString playerId) const;
    // area: "chat" or "message"; an empty reason is not sent.
    QCoro::Task<Json> reportPlayer(QString playerId, QString area, QString reason) const;
    QCoro::Task<QList<FriendPlayer>> blockedPlayers() const;
    // The last 50 messages with the player, newest first.
    QCoro::Task<QList<ChatMessage>> conversation(QString playerId) const;
    QCoro::Task<ChatMessage> sendMessage(QString to, QString text) const;
    // Both never fail: nothing on any failure, and the caller keeps its counter.
    QCoro::Task<std::optional<qint64>> unreadMessages() const;
    QCoro::Task<std::optional<qint64>> unreadCount() const;
    // The last 50 notifications.
    QCoro::Task<NotificationsPage> notifications() const;
    // One notification, or all without an id; gives the count of unread ones left.
    QCoro::Task<qint64> markNotificationRead(std::optional<QString> id = std::nullopt) const;
    QCoro::Task<PublicPlayer> playerProfile(QString playerId) const;
    QCoro::Task<QList<LeaderEntry>> leaderboard() const;
    QCoro::Task<QList<LiveTableView>> liveTables() const;
    // The picture's bytes as they are; both give the updated account.
    QCoro::Task<AccountPlayer> uploadAvatar(QByteArray bytes) const;
    QCoro::Task<AccountPlayer> deleteAvatar() const;

private:
    QCoro::Task<std::optional<qint64>> optionalCount(QString path, const char* member) const;
};

}  // namespace vorlen
