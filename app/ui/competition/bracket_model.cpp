/*
 * Groups the sent matches by round, joins each round's progress info, then builds the rounds in
 * ascending order within the model's caps. A round is listed when it has matches or when its info
 * says some were created. A round's full size comes from its info, else is guessed from the round
 * before it.
 */
#include "app/ui/competition/bracket_model.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace vorlen {

BracketModel buildBracket(const QList<BracketMatchView>& matches,
                          const QList<RoundInfoView>& roundsInfo) {
    std::map<qint64, QList<BracketMatchView>> groups;
    for (const BracketMatchView& match : matches) groups[match.round].append(match);
    std::map<qint64, RoundInfoView> progress;
    for (const RoundInfoView& info : roundsInfo) progress[info.round] = info;

    std::set<qint64> shown;
    for (const auto& [round, group] : groups) shown.insert(round);
    for (const auto& [round, info] : progress)
        if (info.created > 0) shown.insert(round);

    auto shownCount = [&](qint64 round) -> qint64 {
        const auto found = groups.find(round);
        return found == groups.end() ? 0 : found->second.size();
    };
    // With no info and round 1 holding 4 sent matches, round 2's full size is 4 / 2 = 2.
    auto fullSize = [&](qint64 round) -> qint64 {
        if (const auto found = progress.find(round); found != progress.end())
            return found->second.matches;
        if (round == 0) return shownCount(0);
        // The check keeps round - 1 from overflowing at the smallest value.
        if (round != std::numeric_limits<qint64>::min() && groups.contains(round - 1))
            return shownCount(round - 1) / 2;
        return shownCount(round);
    };

    BracketModel model;
    // matchesLeft is shared by all rounds: once 64 matches are taken, later rounds keep their
    // heading with no match cards.
    qsizetype matchesLeft = BracketModel::kMostMatches;
    for (const qint64 round : shown) {
        if (model.rounds.size() == BracketModel::kMostRounds) break;
        BracketRound entry;
        entry.round = round;
        entry.fullSize = fullSize(round);
        entry.matches = groups[round];
        std::stable_sort(entry.matches.begin(), entry.matches.end(),
                         [](const auto& a, const auto& b) { return a.index < b.index; });
        // Sorting comes before the cut, so the lowest indices are kept.
        entry.matches.resize(std::min(entry.matches.size(), matchesLeft));
        matchesLeft -= entry.matches.size();
        const auto info = progress.find(round);
        const qint64 created = info == progress.end() ? 0 : info->second.created;
        // Progress is set only when more matches were created than are shown: with 4 created and 2
        // shown, progress is set.
        if (entry.matches.size() < created) entry.progress = info->second;
        model.rounds.push_back(std::move(entry));
    }
    if (!shown.empty()) {
        const qint64 last = *shown.rbegin();
        const auto info = progress.find(last);
        // The final counts as formed when the highest round holds exactly one match, by its info
        // or else by the matches sent.
        model.finalFormed = (info != progress.end() ? info->second.matches : shownCount(last)) == 1;
    }
    return model;
}

}  // namespace vorlen
