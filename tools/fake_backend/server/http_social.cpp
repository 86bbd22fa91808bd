// The friends, blocks, reports, messages, notifications, profiles, leaderboard and live tables.
#include <algorithm>

#include "tools/fake_backend/server/http_api.h"
#include "tools/fake_backend/server/json_text.h"

namespace vorlen::server {
namespace {

// A missing field and a field that is not a string both give an empty QString.
QString text(const Json& body, const char* name) {
    const auto found = body.find(name);
    return found != body.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

Json notificationJson(const Notification& n) {
    return {{"id", str(n.id)},     {"kind", str(n.kind)}, {"title", str(n.title)},
            {"body", str(n.body)}, {"data", n.data},      {"createdAt", str(isoUtc(n.createdAtMs))},
            {"read", n.read}};
}

Json messageJson(const DirectMessage& m) {
    return {{"id", str(m.id)},
            {"from", str(m.from)},
            {"to", str(m.to)},
            {"text", str(m.text)},
            {"createdAt", str(isoUtc(m.createdAtMs))}};
}

// Ends what ties `me` to the player `id` (`other`, when the account is there), either way: the
// friendship and the requests. Answers how many ties `me` had.
qsizetype untie(Account& me, const QString& id, Account* other) {
    // Only `me`'s lists count toward the answer; `other`'s entries are cleared without being
    // counted.
    const qsizetype ties =
        me.friends.removeAll(id) + me.incoming.removeAll(id) + me.outgoing.removeAll(id);
    if (other) {
        other->friends.removeAll(me.id);
        other->incoming.removeAll(me.id);
        other->outgoing.removeAll(me.id);
    }
    return ties;
}

int unreadNotifications(const Account& account) {
    return static_cast<int>(std::count_if(account.notifications.begin(),
                                          account.notifications.end(),
                                          [](const Notification& n) { return !n.read; }));
}

}  // namespace

void HttpApi::addSocialRoutes() {
    add("GET", "/me/friends", true, [this](HttpCall& call) {
        // Drops any id with no account behind it; each entry's unread becomes the number of unread
        // messages sent from that player.
        auto list = [this](const QStringList& ids) {
            Json out = Json::array();
            for (const QString& id : ids)
                if (const Account* other = _accounts.byId(id)) {
                    Json entry = friendJson(*other);
                    entry["unread"] = std::count_if(
                        _accounts.messages().begin(), _accounts.messages().end(),
                        [&](const DirectMessage& m) { return m.from == id && !m.read; });
                    out.push_back(entry);
                }
            return out;
        };
        const Account& me = *call.account;
        return HttpReply{200,
                         {{"friends", list(me.friends)},
                          {"incoming", list(me.incoming)},
                          {"outgoing", list(me.outgoing)}}};
    });
    add("POST", "/me/friends/request", true, [this](HttpCall& call) {
        Account& me = *call.account;
        Account* other = nullptr;
        // When a "tag" key is present it wins over "playerId"; after trimming, the tag must be
        // exactly 6 characters long.
        if (call.json.contains("tag")) {
            const QString tag = text(call.json, "tag").trimmed();
            if (tag.size() != 6) return HttpReply::error(400, "friend_invalidTag");
            other = _accounts.byTag(tag);
        } else {
            other = _accounts.byId(text(call.json, "playerId"));
        }
        if (!other) return HttpReply::error(404, "friend_notFound");
        if (other == &me) return HttpReply::error(400, "friend_self");
        // Asking again, or asking someone who is already a friend, answers 409.
        if (me.friends.contains(other->id) || me.outgoing.contains(other->id))
            return HttpReply::error(409, "friend_already");
        // When the other player has already asked, the two become friends at once and no
        // notification is sent.
        if (me.incoming.removeAll(other->id) > 0) {  // both asked: friends now
            other->outgoing.removeAll(me.id);
            me.friends << other->id;
            other->friends << me.id;
            return HttpReply{200, {{"status", "accepted"}}};
        }
        me.outgoing << other->id;
        other->incoming << me.id;
        // The notification's data carries the sender's id, and it starts unread.
        _accounts.notify(*other, {_accounts.nextId("n"), QStringLiteral("friendRequest"),
                                  QStringLiteral("Demande d'ami"), me.displayName,
                                  Json{{"playerId", str(me.id)}}, wallNowMs(), false});
        return HttpReply{200, {{"status", "pending"}}};
    });
    add("POST", "/me/friends/accept", true, [this](HttpCall& call) {
        Account& me = *call.account;
        Account* other = _accounts.byId(text(call.json, "playerId"));
        // Accepting needs a waiting incoming request, and the removeAll here also consumes it.
        if (!other || me.incoming.removeAll(other->id) == 0)
            return HttpReply::error(404, "friend_noRequest");
        other->outgoing.removeAll(me.id);
        me.friends << other->id;
        other->friends << me.id;
        return HttpReply{200, {{"status", "accepted"}}};
    });
    add("POST", "/me/friends/remove", true, [this](HttpCall& call) {
        Account& me = *call.account;
        const QString id = text(call.json, "playerId");
        Account* other = _accounts.byId(id);
        // untie runs first, so `me`'s entries for an id with no account are still removed before
        // the 404.
        if (untie(me, id, other) == 0 || !other) return HttpReply::error(404, "friend_notFriend");
        return HttpReply{200, {{"status", "removed"}}};
    });

    add("GET", "/me/blocks", true, [this](HttpCall& call) {
        Json players = Json::array();
        for (const QString& id : call.account->blocked)
            if (const Account* other = _accounts.byId(id)) players.push_back(friendJson(*other));
        return HttpReply{200, {{"players", players}}};
    });
    add("POST", "/me/blocks", true, [this](HttpCall& call) {
        Account& me = *call.account;
        Account* other = _accounts.byId(text(call.json, "playerId"));
        if (!other) return HttpReply::error(404, "block_notFound");
        if (other == &me) return HttpReply::error(400, "block_self");
        // Blocking twice adds no second entry and still answers 200; untie also clears the ties on
        // both sides.
        if (!me.blocked.contains(other->id)) me.blocked << other->id;
        // A blocked player is no friend any more, and no request between them waits.
        untie(me, other->id, other);
        return HttpReply{200, {{"blocked", true}}};
    });
    add("POST", "/me/blocks/remove", true, [](HttpCall& call) {
        // Removes every copy of the id; 404 when there was none.
        const qsizetype removed = call.account->blocked.removeAll(text(call.json, "playerId"));
        if (removed == 0) return HttpReply::error(404, "block_notFound");
        return HttpReply{200, {{"blocked", false}}};
    });
    add("POST", "/me/reports", true, [this](HttpCall& call) {
        // Only checks that the reported player exists; nothing is stored.
        if (!_accounts.byId(text(call.json, "playerId")))
            return HttpReply::error(404, "block_notFound");
        return HttpReply{200, {{"received", true}}};
    });

    add("GET", "/me/messages/with/", true, [this](HttpCall& call) {
        // The other player's id is whatever follows the prefix.
        const QString other = call.path.mid(QStringLiteral("/me/messages/with/").size());
        const QString me = call.account->id;
        const int limit =
            std::clamp(call.query.queryItemValue(QStringLiteral("limit")).toInt(), 1, 200);
        Json items = Json::array();
        auto& messages = _accounts.messages();
        // Newest first, as the conversation screen lists them.
        for (auto it = messages.rbegin();
             it != messages.rend() && static_cast<int>(items.size()) < limit; ++it) {
            const bool between =
                (it->from == me && it->to == other) || (it->from == other && it->to == me);
            if (!between) continue;
            // Reading marks incoming messages read, but only those inside the returned window.
            if (it->to == me) it->read = true;
            items.push_back(messageJson(*it));
        }
        return HttpReply{200, {{"items", items}}};
    });
    add("POST", "/me/messages/send", true, [this](HttpCall& call) {
        Account& me = *call.account;
        Account* other = _accounts.byId(text(call.json, "to"));
        const QString body = text(call.json, "text").trimmed();
        // Checks run in this order: unknown recipient, empty text, not a friend, then a block in
        // either direction.
        if (!other) return HttpReply::error(404, "block_notFound");
        if (body.isEmpty()) return HttpReply::error(400, "message_empty");
        if (!me.friends.contains(other->id)) return HttpReply::error(403, "message_notFriend");
        if (other->blocked.contains(me.id) || me.blocked.contains(other->id))
            return HttpReply::error(403, "message_blocked");
        DirectMessage message{_accounts.nextId("m"), me.id,       other->id,
                              body.left(1000),       wallNowMs(), false};
        _accounts.messages().push_back(message);
        return HttpReply{200, {{"message", messageJson(message)}}};
    });
    add("GET", "/me/messages/unread", true, [this](HttpCall& call) {
        const auto& messages = _accounts.messages();
        // Counts unread messages across every conversation of the caller.
        const auto total = std::count_if(
            messages.begin(), messages.end(),
            [&](const DirectMessage& m) { return m.to == call.account->id && !m.read; });
        return HttpReply{200, {{"total", total}}};
    });
    add("GET", "/me/notifications/unread", true, [](HttpCall& call) {
        return HttpReply{200, {{"unread", unreadNotifications(*call.account)}}};
    });
    add("GET", "/me/notifications", true, [](HttpCall& call) {
        // Same clamp as for messages; the first `limit` notifications are returned in stored
        // order.
        const int limit =
            std::clamp(call.query.queryItemValue(QStringLiteral("limit")).toInt(), 1, 200);
        Json items = Json::array();
        for (const Notification& n : call.account->notifications) {
            if (static_cast<int>(items.size()) >= limit) break;
            items.push_back(notificationJson(n));
        }
        return HttpReply{200, {{"items", items}, {"unread", unreadNotifications(*call.account)}}};
    });
    add("POST", "/me/notifications/read", true, [](HttpCall& call) {
        const QString id = text(call.json, "id");
        for (Notification& n : call.account->notifications)
            if (!call.json.contains("id") || n.id == id) n.read = true;
        return HttpReply{200, {{"unread", unreadNotifications(*call.account)}}};
    });

    add("GET", "/players/", true, [this](HttpCall& call) {
        const Account& me = *call.account;
        const Account* other = _accounts.byId(call.path.mid(QStringLiteral("/players/").size()));
        if (!other) return HttpReply::error(404, "player_notFound");
        // A friendship wins over an outgoing request, and an outgoing request wins over an
        // incoming one.
        const char* friendship = me.friends.contains(other->id)    ? "friends"
                                 : me.outgoing.contains(other->id) ? "outgoing"
                                 : me.incoming.contains(other->id) ? "incoming"
                                                                   : "none";
        return HttpReply{200,
                         {{"id", str(other->id)},
                          {"tag", str(other->tag)},
                          {"displayName", str(other->displayName)},
                          {"countryCode", str(other->countryCode)},
                          {"city", str(other->city)},
                          {"avatarUrl", str(other->avatarUrl)},
                          {"stats", statsJson(*other)},
                          {"vip", other->vip(wallNowMs())},
                          {"online", _live.online && _live.online(other->id)},
                          {"isMe", other == &me},
                          {"friendship", friendship}}};
    });
    add("GET", "/leaderboard", false, [this](HttpCall&) {
        std::vector<Account*> players = _accounts.all();
        // Stable sort, so equal ratings keep the store's order; every account is listed, with no
        // limit.
        std::stable_sort(players.begin(), players.end(),
                         [](const Account* a, const Account* b) { return a->rating > b->rating; });
        Json entries = Json::array();
        for (const Account* player : players)
            entries.push_back({{"playerId", str(player->id)},
                               {"displayName", str(player->displayName)},
                               {"avatarUrl", str(player->avatarUrl)},
                               {"rating", player->rating},
                               {"matches", player->matches},
                               {"wins", player->wins},
                               {"rank", rankJson(player->rating, player->matches)}});
        return HttpReply{200, {{"entries", entries}}};
    });
    add("GET", "/tables/live", true, [this](HttpCall&) {
        return HttpReply{200,
                         _live.liveTables ? _live.liveTables() : Json{{"tables", Json::array()}}};
    });
}

}  // namespace vorlen::server
