#pragma once

#include <QDateTime>

#include <optional>

#include "app/net/json.h"
#include "app/net/player_rank_view.h"
#include "app/net/reply_decoding.h"

namespace vorlen {

// The balances of an account: "diamonds" and one "gift:<id>" per gift owned, in the order sent.
using Wallet = decode::CountMap;

// A player's statistics. The empty object gives all zeros and no rank.
struct PlayerStatsView {
    qint64 rating = 0;
    qint64 matches = 0;
    qint64 wins = 0;
    qint64 losses = 0;
    qint64 winStreak = 0;   // current run of wins
    qint64 bestStreak = 0;  // longest run of wins
    qint64 winRate = 0;     // share of wins in percent
    qint64 level = 0;
    qint64 xpToNext = 0;         // experience still needed for the next level
    double levelProgress = 0.0;  // within the level, as sent
    std::optional<PlayerRankView> rank = {};

    friend bool operator==(const PlayerStatsView&, const PlayerStatsView&) = default;
};

// Today's allowance of online play.
struct PlayAllowanceView {
    qint64 limit = 0;
    qint64 used = 0;
    qint64 remaining = 0;
    bool canPlay = true;                       // a reply without the member allows play
    std::optional<QDateTime> passUntil = {};   // end of an unlimited play pass
    std::optional<QDateTime> graceUntil = {};  // end of unlimited play granted by the server
    bool trialAvailable = false;               // the free trial pass can still be claimed
    qint64 bonus = 0;                          // games earned today by inviting friends

    friend bool operator==(const PlayAllowanceView&, const PlayAllowanceView&) = default;
};

// The VIP membership.
struct VipStatus {
    bool active = false;
    qint64 granted = 0;
    std::optional<QDateTime> until = {};
    Wallet wallet = {};

    friend bool operator==(const VipStatus&, const VipStatus&) = default;
};

PlayerStatsView decodePlayerStatsView(const Json& object);
PlayAllowanceView decodePlayAllowanceView(const Json& object);
VipStatus decodeVipStatus(const Json& object);
// The whole reply as a count map.
Wallet decodeWallet(const Json& reply);
// "stock", 0 when absent.
qint64 decodeVipGiftStock(const Json& reply);

}  // namespace vorlen
