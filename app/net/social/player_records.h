#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "app/net/account/progress_records.h"
#include "app/net/json.h"
#include "app/net/player_rank_view.h"

namespace vorlen {

// Another player's public profile.
struct PublicPlayer {
    QString id = {};
    QString tag = {};
    QString displayName = {};
    QString avatarUrl = {};
    PlayerStatsView stats = {};  // all zeros and no rank when the profile carries none
    bool vip = false;
    bool isMe = false;
    // "none", "friends", "outgoing" (the viewer's request waits) or "incoming".
    QString friendship = QStringLiteral("none");

    friend bool operator==(const PublicPlayer&, const PublicPlayer&) = default;
};

// One row of the leaderboard.
struct LeaderEntry {
    qsizetype position = 0;  // 1 for the first row
    QString playerId = {};
    QString displayName = {};
    QString avatarUrl = {};
    qint64 rating = 0;
    qint64 matches = 0;
    qint64 wins = 0;
    std::optional<PlayerRankView> rank = {};

    friend bool operator==(const LeaderEntry&, const LeaderEntry&) = default;
};

PublicPlayer decodePublicPlayer(const Json& reply);
LeaderEntry decodeLeaderEntry(const Json& object, qsizetype index);
// "entries", positioned in the order sent.
QList<LeaderEntry> decodeLeaderboard(const Json& reply);

}  // namespace vorlen
