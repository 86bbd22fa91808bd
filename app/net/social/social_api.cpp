#include "app/net/social/social_api.h"

#include "app/net/path_segment.h"
#include "app/net/reply_decoding.h"
#include "app/net/swallowed_failure.h"

namespace vorlen {
namespace {

// The message and notification lists ask for this many.
const QueryParams kLimit = {{QStringLiteral("limit"), QStringLiteral("50")}};

Json playerIdBody(const QString& playerId) {
    return jsonObject({{"playerId", jsonText(playerId)}});
}

}  // namespace

QCoro::Task<FriendLists> SocialApi::friends(QString token) const {
    return decoded(_get("/me/friends", {.token = token}), decodeFriendLists);
}

QCoro::Task<QString> SocialApi::requestFriend(QString token, QString tag) const {
    return decoded(_post("/me/friends/request", jsonObject({{"tag", jsonText(tag)}}), token),
                   decodeFriendRequestStatus);
}

QCoro::Task<QString> SocialApi::requestFriendById(QString token, QString playerId) const {
    return decoded(_post("/me/friends/request", playerIdBody(playerId), token),
                   decodeFriendRequestStatus);
}

QCoro::Task<Json> SocialApi::acceptFriend(QString token, QString playerId) const {
    return _post("/me/friends/accept", playerIdBody(playerId), token);
}

QCoro::Task<Json> SocialApi::removeFriend(QString token, QString playerId) const {
    return _post("/me/friends/remove", playerIdBody(playerId), token);
}

QCoro::Task<Json> SocialApi::blockPlayer(QString token, QString playerId) const {
    return _post("/me/blocks", playerIdBody(playerId), token);
}

QCoro::Task<Json> SocialApi::unblockPlayer(QString token, QString playerId) const {
    return _post("/me/blocks/remove", playerIdBody(playerId), token);
}

QCoro::Task<Json> SocialApi::reportPlayer(QString token, QString playerId, QString area,
                                          QString reason) const {
    Json body = jsonObject({{"playerId", jsonText(playerId)}, {"area", jsonText(area)}});
    if (!reason.isEmpty()) body["reason"] = jsonText(reason);
    return _post("/me/reports", body, token);
}

QCoro::Task<QList<FriendPlayer>> SocialApi::blockedPlayers(QString token) const {
    return decoded(_get("/me/blocks", {.token = token}), decodeBlockedPlayers);
}

QCoro::Task<QList<ChatMessage>> SocialApi::conversation(QString token, QString playerId) const {
    return decoded(
        _get("/me/messages/with/" + pathSegment(playerId), {.query = kLimit, .token = token}),
        decodeConversation);
}

QCoro::Task<ChatMessage> SocialApi::sendMessage(QString token, QString to, QString text) const {
    return decoded(_post("/me/messages/send",
                         jsonObject({{"to", jsonText(to)}, {"text", jsonText(text)}}), token),
                   decodeSentMessage);
}

QCoro::Task<std::optional<qint64>> SocialApi::unreadMessages(QString token) const {
    return optionalCount(QStringLiteral("/me/messages/unread"), token, "total");
}

QCoro::Task<std::optional<qint64>> SocialApi::unreadCount(QString token) const {
    return optionalCount(QStringLiteral("/me/notifications/unread"), token, "unread");
}

// Touches the client only before its one wait. The request is made in a statement of its own:
// GCC 12 mishandles temporaries inside a co_await expression.
QCoro::Task<std::optional<qint64>> SocialApi::optionalCount(QString path, QString token,
                                                            const char* member) const {
    std::optional<qint64> count;
    try {
        QCoro::Task<Json> request = _get(path, {.token = token});
        const Json reply = co_await std::move(request);
        count = decode::optionalNumber(reply, member);
    } catch (...) {
        logSwallowedFailure(member);
    }
    co_return count;
}

QCoro::Task<NotificationsPage> SocialApi::notifications(QString token) const {
    return decoded(_get("/me/notifications", {.query = kLimit, .token = token}),
                   decodeNotificationsPage);
}

QCoro::Task<qint64> SocialApi::markNotificationRead(QString token,
                                                    std::optional<QString> id) const {
    const Json body = id ? jsonObject({{"id", jsonText(*id)}}) : Json::object();
    return decoded(_post("/me/notifications/read", body, token), decodeUnreadLeft);
}

QCoro::Task<PublicPlayer> SocialApi::playerProfile(QString token, QString playerId) const {
    return decoded(_get("/players/" + pathSegment(playerId), {.token = token}), decodePublicPlayer);
}

QCoro::Task<QList<LeaderEntry>> SocialApi::leaderboard() const {
    return decoded(_get("/leaderboard"), decodeLeaderboard);
}

QCoro::Task<QList<LiveTableView>> SocialApi::liveTables(QString token) const {
    return decoded(_get("/tables/live", {.token = token}), decodeLiveTables);
}

QCoro::Task<AccountPlayer> SocialApi::uploadAvatar(QString token, QByteArray bytes) const {
    return decoded(_upload("/me/avatar", std::move(bytes), token), decodeAccountPlayer);
}

QCoro::Task<AccountPlayer> SocialApi::deleteAvatar(QString token) const {
    return decoded(_delete("/me/avatar", token), decodeAccountPlayer);
}

}  // namespace vorlen
