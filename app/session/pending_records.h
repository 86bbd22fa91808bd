/*
 * Adds the store's purchase and claim calls to ApiClient. Each call builds a JSON object holding
 * the chosen id under one key, posts it with _post to a path under /me, and decodes the reply into
 * one of the three result structs. Every result carries the reply's "wallet" field as decoded by
 * decode::countMap. The ticket and VIP results also carry an instant, and the mission result
 * carries stats.
 */
#pragma once
// TEMPORARY: the store purchases the session needs, until that API area lands; removed then.

#include <QDateTime>
#include <QString>

#include <optional>

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QStringList>

#include "app/net/api_client.h"
#include "app/net/json.h"
#include "app/net/account/progress_records.h"
#include "app/net/reply_decoding.h"

namespace vorlen {

// A bought ticket: the end of the pass, whether the server suggests VIP, and the wallet from the
// reply.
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
    // Posts {"ticket": id}; t is passed to _post unchanged.
    QCoro::Task<TicketPurchase> buyTicket(QString t, QString id) const {
        Json b = Json::object();
        b["ticket"] = id.toStdString();
        const Json j = co_await _post("/me/tickets/buy", b, t);
        co_return TicketPurchase{decode::requiredInstant(j, "passUntil"),
                                 decode::flag(j, "suggestVip"), decode::countMap(j, "wallet")};
    }
    // Sends an empty object; only the reply's "passUntil" is kept.
    QCoro::Task<QDateTime> claimTrial(QString t) const {
        co_return decode::requiredInstant(co_await _post("/me/tickets/trial", Json::object(), t),
                                          "passUntil");
    }
    // Posts {"bundle": id} and returns nothing but the reply's wallet.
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
    // When the reply has no "stats" record, the claim carries a default-constructed
    // PlayerStatsView.
    QCoro::Task<MissionClaim> claimMission(QString t, QString id) const {
        Json b = Json::object();
        b["mission"] = id.toStdString();
        const Json j = co_await _post("/me/missions/claim", b, t);
        const Json* st = decode::optionalRecord(j, "stats");
        co_return MissionClaim{st ? decodePlayerStatsView(*st) : PlayerStatsView{},
                               decode::countMap(j, "wallet")};
    }
};

}  // namespace vorlen
