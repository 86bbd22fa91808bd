/*
 * Implements SocialApi's requests on top of ApiRequests' _get, _post, _upload and _delete. Most
 * methods build a path and, for posts, a small JSON body, then hand the pending request and a
 * decoder from the record files to decoded. The friend actions, blocks and reports instead return
 * the reply Json unchanged. Player ids placed in a path pass through pathSegment, while ids sent
 * in a body are plain JSON text. The two unread counts go through optionalCount, which catches any
 * exception and gives nothing in its place.
 */
#include "app/net/social/social_api.h"

#include "app/net/path_segment.h"
#include "app/net/reply_decoding.h"
#include "app/net/swallowed_failure.h"

namespace vorlen {
namespace {

// The message and notification lists ask for this many.
const QueryParams kLimit = {{QStringLiteral("limit"), QStringLiteral("50")}};

// The body of each action that names a player by id alone, e.g. {"playerId": "p1"}.
Json playerIdBody(const QString& playerId) {
    return jsonObject({{"playerId", jsonText(playerId)}});
}

}  // namespace

QCoro::Task<FriendLists> SocialApi::friends() const {
    return decoded(_get("/me/friends", kSignedIn), decodeFriendLists);
}

QCoro::Task<QString> SocialApi::requestFriend(QString tag) const {
    // Uses the same endpoint as requestFriendById; only the body member differs, "tag" here and
    // "playerId" there.
    return decoded(_post("/me/friends/request", jsonObject({{"tag", jsonText(tag)}}), kSignedIn),
                   decodeFriendRequestStatus);
}

QCoro::Task<QString> SocialApi::requestFriendById(QString playerId) const {
    return decoded(_post("/me/friends/request", playerIdBody(playerId), kSignedIn),
                   decodeFriendRequestStatus);
}

QCoro::Task<Json> SocialApi::acceptFriend(QString playerId) const {
    return _post("/me/friends/accept", playerIdBody(playerId), kSignedIn);
}

QCoro::Task<Json> SocialApi::removeFriend(QString playerId) const {
    return _post("/me/friends/remove", playerIdBody(playerId), kSignedIn);
}

QCoro::Task<Json> SocialApi::blockPlayer(QString playerId) const {
    return _post("/me/blocks", playerIdBody(playerId), kSignedIn);
}

QCoro::Task<Json> SocialApi::unblockPlayer(QString playerId) const {
    return _post("/me/blocks/remove", playerIdBody(playerId), kSignedIn);
}

QCoro::Task<Json> SocialApi::reportPlayer(QString playerId, QString area, QString reason) const {
    // The body is built first so that the optional reason can be added as a third member
    // afterwards.
    Json body = jsonObject({{"playerId", jsonText(playerId)}, {"area", jsonText(area)}});
    if (!reason.isEmpty()) body["reason"] = jsonText(reason);
    return _post("/me/reports", body, kSignedIn);
}

QCoro::Task<QList<FriendPlayer>> SocialApi::blockedPlayers() const {
    return decoded(_get("/me/blocks", kSignedIn), decodeBlockedPlayers);
}

QCoro::Task<QList<ChatMessage>> SocialApi::conversation(QString playerId) const {
    // Sends the kLimit query parameter, and decodeConversation also applies its own cap of
    // kMostConversationMessages to the reply.
    return decoded(_get("/me/messages/with/" + pathSegment(playerId), kSignedIn, kLimit),
                   decodeConversation);
}

QCoro::Task<ChatMessage> SocialApi::sendMessage(QString to, QString text) const {
    return decoded(_post("/me/messages/send",
                         jsonObject({{"to", jsonText(to)}, {"text", jsonText(text)}}), kSignedIn),
                   decodeSentMessage);
}

QCoro::Task<std::optional<qint64>> SocialApi::unreadMessages() const {
    // The unread-messages reply carries its count under "total"; the notifications reply carries
    // it under "unread".
    return optionalCount(QStringLiteral("/me/messages/unread"), "total");
}

QCoro::Task<std::optional<qint64>> SocialApi::unreadCount() const {
    return optionalCount(QStringLiteral("/me/notifications/unread"), "unread");
}

// Touches the client only before its one wait. The request is made in a statement of its own:
// GCC 12 mishandles temporaries inside a co_await expression.
QCoro::Task<std::optional<qint64>> SocialApi::optionalCount(QString path,
                                                            const char* member) const {
    // Stays empty when any step below throws, so the caller gets nothing rather than a zero.
    std::optional<qint64> count;
    try {
        QCoro::Task<Json> request = _get(path, kSignedIn);
        const Json reply = co_await std::move(request);
        count = decode::optionalNumber(reply, member);
    } catch (...) {
        logSwallowedFailure(member);
    }
    co_return count;
}

QCoro::Task<NotificationsPage> SocialApi::notifications() const {
    return decoded(_get("/me/notifications", kSignedIn, kLimit), decodeNotificationsPage);
}

QCoro::Task<qint64> SocialApi::markNotificationRead(std::optional<QString> id) const {
    // Without an id the body is an empty object rather than one with a null id.
    const Json body = id ? jsonObject({{"id", jsonText(*id)}}) : Json::object();
    return decoded(_post("/me/notifications/read", body, kSignedIn), decodeUnreadLeft);
}

QCoro::Task<PublicPlayer> SocialApi::playerProfile(QString playerId) const {
    return decoded(_get("/players/" + pathSegment(playerId), kSignedIn), decodePublicPlayer);
}

QCoro::Task<QList<LeaderEntry>> SocialApi::leaderboard() const {
    return decoded(_get("/leaderboard"), decodeLeaderboard);
}

QCoro::Task<QList<LiveTableView>> SocialApi::liveTables() const {
    return decoded(_get("/tables/live", kSignedIn), decodeLiveTables);
}

QCoro::Task<AccountPlayer> SocialApi::uploadAvatar(QByteArray bytes) const {
    // The bytes are moved into _upload rather than copied.
    return decoded(_upload("/me/avatar", std::move(bytes)), decodeAccountPlayer);
}

QCoro::Task<AccountPlayer> SocialApi::deleteAvatar() const {
    return decoded(_delete("/me/avatar"), decodeAccountPlayer);
}

}  // namespace vorlen
