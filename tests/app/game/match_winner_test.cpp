/*
 * Checks which team wins from the two running totals against a target of 100, and which team index
 * a result names.
 */
#include <gtest/gtest.h>

#include "app/game/match_winner.h"

namespace vorlen {
namespace {

TEST(MatchWinner, ByTotalsAgainstTheTarget) {
    struct Row {
        int team0, team1;
        std::optional<MatchWinner> winner;
    };
    // Reaching 100 wins, even by one or two points; equal totals at or above 100 go to a tiebreak,
    // and both below 100 means no winner yet.
    const Row rows[] = {
        {99, 99, std::nullopt},
        {0, 0, std::nullopt},
        {100, 99, MatchWinner::team0},
        {112, 88, MatchWinner::team0},
        {88, 100, MatchWinner::team1},
        {111, 109, MatchWinner::team0},
        {109, 111, MatchWinner::team1},
        {105, 105, MatchWinner::tiebreak},
        {100, 100, MatchWinner::tiebreak},
    };
    for (const Row& row : rows)
        EXPECT_EQ(matchWinnerOf(row.team0, row.team1), row.winner) << row.team0 << "/" << row.team1;
    EXPECT_EQ(winningTeam(MatchWinner::team1), 1);
    EXPECT_EQ(winningTeam(MatchWinner::tiebreak), std::nullopt);
    EXPECT_EQ(winningTeam(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace vorlen
