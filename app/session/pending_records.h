#pragma once
// TEMPORARY: stands in for the account records until the API operations land; removed then.

#include <QDateTime>
#include <QString>

#include <optional>

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QStringList>

#include "app/net/api_client.h"
#include "app/net/json.h"
#include "app/net/player_rank_view.h"
#include "app/net/reply_decoding.h"

namespace vorlen {

struct AccountPlayer {
    QString id, tag, phone, displayName, countryCode, city, avatarUrl;
    Json toJson() const {
        Json j = Json::object();
        j["id"] = id.toStdString();
        j["tag"] = tag.toStdString();
        j["phone"] = phone.toStdString();
        j["displayName"] = displayName.toStdString();
        j["countryCode"] = countryCode.toStdString();
        j["city"] = city.toStdString();
        j["avatarUrl"] = avatarUrl.toStdString();
        return j;
    }
    static AccountPlayer fromJson(const Json& j) {
        return {decode::text(j, "id"),          decode::text(j, "tag"),
                decode::text(j, "phone"),       decode::text(j, "displayName"),
                decode::text(j, "countryCode"), decode::text(j, "city"),
                decode::text(j, "avatarUrl")};
    }
    friend bool operator==(const AccountPlayer&, const AccountPlayer&) = default;
};

struct AuthSession {
    QString token;
    AccountPlayer player;
    bool isNew = false;
    decode::CountMap welcome;
};

struct PlayerStatsView {
    qint64 rating = 0;
    static PlayerStatsView fromJson(const Json& j) { return {decode::number(j, "rating")}; }
};

struct PlayAllowanceView {
    qint64 limit = 0, used = 0, remaining = 0;
    bool canPlay = true;
    std::optional<QDateTime> passUntil, graceUntil;
    bool trialAvailable = false;
    qint64 bonus = 0;
    static PlayAllowanceView fromJson(const Json& j) {
        return {decode::number(j, "limit"),
                decode::number(j, "used"),
                decode::number(j, "remaining"),
                decode::flag(j, "canPlay", true),
                decode::lenientInstant(j, "passUntil"),
                decode::lenientInstant(j, "graceUntil"),
                decode::flag(j, "trialAvailable"),
                decode::number(j, "bonus")};
    }
};

struct VipStatus {
    bool active = false;
    qint64 granted = 0;
    std::optional<QDateTime> until;
    decode::CountMap wallet;
};

struct HonorsBoard {
    QStringList categories;
    QMap<QString, QStringList> titles;
};

struct TicketPurchase {
    QDateTime passUntil;
    bool suggestVip = false;
    decode::CountMap wallet;
};
struct VipSubscription {
    QDateTime until;
    decode::CountMap wallet;
};
struct MissionClaim {
    PlayerStatsView stats;
    decode::CountMap wallet;
};

class PendingApi : public ApiClient {
public:
    using ApiClient::ApiClient;
    QCoro::Task<Json> authGet(QString path, QString t) const {
        GetOptions options;
        options.token = t;
        auto request = _get(path, std::move(options));
        co_return co_await std::move(request);
    }
    QCoro::Task<decode::CountMap> wallet(QString t) const {
        co_return decode::countMap(co_await authGet("/me/wallet", t));
    }
    QCoro::Task<PlayerStatsView> stats(QString t) const {
        co_return PlayerStatsView::fromJson(co_await authGet("/me/stats", t));
    }
    QCoro::Task<PlayAllowanceView> playLimit(QString t) const {
        co_return PlayAllowanceView::fromJson(co_await authGet("/me/play-limit", t));
    }
    QCoro::Task<VipStatus> vipStatus(QString t) const {
        const Json j = co_await authGet("/me/vip", t);
        co_return VipStatus{decode::flag(j, "active"), decode::number(j, "granted"),
                            decode::lenientInstant(j, "until"), decode::countMap(j, "wallet")};
    }
    QCoro::Task<qint64> vipGiftStock(QString t) const {
        co_return decode::number(co_await authGet("/me/vip/gifts", t), "stock");
    }
    QCoro::Task<HonorsBoard> honors() const {
        co_await _get("/honors");
        co_return HonorsBoard{};
    }
    QCoro::Task<> putDeviceToken(QString t, QString d) const {
        try {
            Json b = Json::object();
            b["token"] = d.toStdString();
            b["platform"] = "android";
            co_await _post("/me/device-token", b, t);
        } catch (...) {
        }
    }
    QCoro::Task<> removeDeviceToken(QString t, QString d) const {
        try {
            Json b = Json::object();
            b["token"] = d.toStdString();
            co_await _post("/me/device-token/remove", b, t);
        } catch (...) {
        }
    }
    QCoro::Task<std::optional<qint64>> unreadCount(QString t) const {
        try {
            co_return decode::optionalNumber(co_await authGet("/me/notifications/unread", t),
                                             "unread");
        } catch (...) {
            co_return std::nullopt;
        }
    }
    QCoro::Task<std::optional<qint64>> unreadMessages(QString t) const {
        try {
            co_return decode::optionalNumber(co_await authGet("/me/messages/unread", t), "total");
        } catch (...) {
            co_return std::nullopt;
        }
    }
    QCoro::Task<TicketPurchase> buyTicket(QString t, QString id) const {
        Json b = Json::object();
        b["ticket"] = id.toStdString();
        const Json j = co_await _post("/me/tickets/buy", b, t);
        co_return TicketPurchase{decode::requiredInstant(j, "passUntil"),
                                 decode::flag(j, "suggestVip"), decode::countMap(j, "wallet")};
    }
    QCoro::Task<QDateTime> claimTrial(QString t) const {
        co_return decode::requiredInstant(co_await _post("/me/tickets/trial", Json::object(), t),
                                          "passUntil");
    }
    QCoro::Task<decode::CountMap> buyGiftBundle(QString t, QString id) const {
        Json b = Json::object();
        b["bundle"] = id.toStdString();
        co_return decode::countMap(co_await _post("/me/gift-bundles/buy", b, t), "wallet");
    }
    QCoro::Task<VipSubscription> subscribeVip(QString t, QString id) const {
        Json b = Json::object();
        b["plan"] = id.toStdString();
        const Json j = co_await _post("/me/vip/subscribe", b, t);
        co_return VipSubscription{decode::requiredInstant(j, "until"),
                                  decode::countMap(j, "wallet")};
    }
    QCoro::Task<MissionClaim> claimMission(QString t, QString id) const {
        Json b = Json::object();
        b["mission"] = id.toStdString();
        const Json j = co_await _post("/me/missions/claim", b, t);
        const Json* st = decode::optionalRecord(j, "stats");
        co_return MissionClaim{st ? PlayerStatsView::fromJson(*st) : PlayerStatsView{},
                               decode::countMap(j, "wallet")};
    }
};

}  // namespace vorlen
