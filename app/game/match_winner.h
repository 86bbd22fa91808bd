#pragma once

#include <optional>

#include "app/game/views/round_result.h"

namespace vorlen {

inline constexpr int kMatchTarget = 100;

// The match winner by the totals: the team alone at the target, else the higher of two at the
// target, a tie-break for equal totals at the target, nobody while both are below.
constexpr std::optional<MatchWinner> matchWinnerOf(int team0Total, int team1Total) {
    const bool team0Reached = team0Total >= kMatchTarget;
    const bool team1Reached = team1Total >= kMatchTarget;
    if (!team0Reached && !team1Reached) return std::nullopt;
    if (team0Reached && !team1Reached) return MatchWinner::team0;
    if (team1Reached && !team0Reached) return MatchWinner::team1;
    if (team0Total == team1Total) return MatchWinner::tiebreak;
    return team0Total > team1Total ? MatchWinner::team0 : MatchWinner::team1;
}

// The team of a decided match; nothing while it goes on or waits for a tie-break round.
constexpr std::optional<int> winningTeam(std::optional<MatchWinner> winner) {
    if (winner == MatchWinner::team0) return 0;
    if (winner == MatchWinner::team1) return 1;
    return std::nullopt;
}

}  // namespace vorlen
