#pragma once

#include <QString>

#include <optional>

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

// The lenient reader of a rank badge, shared by the table events and the API records: numbers
// are truncated. Null or absent gives none; a value of another JSON type throws
// decode::DecodeError.
std::optional<PlayerRankView> readPlayerRankView(const Json* value);

}  // namespace vorlen
