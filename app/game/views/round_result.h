#pragma once

#include <optional>
#include <string>

namespace vorlen {

// Who has won the match after a round: the viewer's team, the other team, or nobody yet
// because both reached the target with equal totals and a further round decides.
enum class MatchWinner { team0 = 0, team1 = 1, tiebreak };

// The result panel of a finished round; `us` is the viewer's team.
struct RoundResult {
    int us = 0;
    int them = 0;
    int value = 0;
    std::string reason;  // "ok", "chute", "akwins", "white" or "fouja"
    int usTotal = 0;
    int themTotal = 0;
    bool akwinsTie = false;  // void round: akwins ended on equal units
    std::optional<MatchWinner> matchWinner;

    friend bool operator==(const RoundResult&, const RoundResult&) = default;
};

}  // namespace vorlen
