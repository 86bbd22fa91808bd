#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "app/net/json.h"

namespace vorlen {

// A player's rank badge as the server computes it. The tier words ("beginner", "player",
// "skilled", "pro", "elite", "legend") are the server's own; they are not the local tiers of
// PlayerRank, which are derived from a rating and share only the word "pro".
struct PlayerRankView {
    QString tier = {};
    QString title = {};
    QString emoji = {};
    bool placed = false;
    int remaining = 0;                         // ranked games still needed to be placed
    double progress = 0.0;                     // towards the next tier
    std::optional<int> nextAt = std::nullopt;  // rating of the next tier; absent at the top
    QString nextTitle = {};

    friend bool operator==(const PlayerRankView&, const PlayerRankView&) = default;
};

// Reads numbers leniently, in the API records and the table events alike: "remaining" and
// "nextAt" are truncated, "progress" is any number.
PlayerRankView decodePlayerRankView(const Json& object);
// The member as a rank, or nothing when absent or null; any other type than an object fails.
std::optional<PlayerRankView> decodeOptionalRank(const Json& object, std::string_view key);

}  // namespace vorlen
