#pragma once

#include <QtGlobal>

#include <cstdint>

#include "insights.h"

namespace vorlen {

// The outcome of one offline match played without a screen.
struct HeadlessMatch {
    std::uint32_t seed = 0;
    int rounds = 0;
    int team0Total = 0;
    int team1Total = 0;
    int winnerTeam = 0;
    MatchInsights insights;
    qint64 virtualMs = 0;  // how long the match took on the table's clock
};

// Plays one seeded offline match through OfflineGameController on its own virtual clock, with a
// user who never acts: the turn clock plays for seat 0. Installs the clock for its duration, so the
// caller must not have another scheduler installed.
HeadlessMatch playHeadlessMatch(std::uint32_t seed);

}  // namespace vorlen
