#pragma once

#include <QList>

#include <cstddef>
#include <optional>
#include <vector>

#include "app/net/tournaments/tournament_records.h"

namespace vorlen {

// One round of the knockout as the bracket shows it.
struct BracketRound {
    qint64 round = 0;
    qint64 fullSize = 0;                    // matches the round holds in full
    QList<BracketMatchView> matches;        // the ones sent, by index
    std::optional<RoundInfoView> progress;  // set when fewer matches are shown than exist
};

// The knockout grouped by round: what the bracket draws. A cup has 8 or 16 teams (15 matches
// in 4 rounds at most); a bracket beyond these bounds is cut to them, so that a broken server
// cannot make the screen build a card for each of thousands of matches.
struct BracketModel {
    static constexpr std::size_t kMostRounds = 16;
    static constexpr qsizetype kMostMatches = 64;

    std::vector<BracketRound> rounds;  // ascending
    bool finalFormed = false;
};

BracketModel buildBracket(const QList<BracketMatchView>& matches,
                          const QList<RoundInfoView>& roundsInfo);

}  // namespace vorlen
