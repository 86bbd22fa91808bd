#pragma once

#include <QList>

#include "app/net/tournaments/tournament_records.h"

namespace vorlen {

// One item of the tournaments page's list: a section, or the card of one event.
struct TournamentItem {
    enum class Kind { champions, invite, enterTop, event, create, enterBelow, bracket, cup };
    Kind kind = Kind::create;
    qsizetype event = -1;  // the event's place in the state's events

    friend bool operator==(const TournamentItem&, const TournamentItem&) = default;
};

// The items of the page for `state`, top to bottom.
QList<TournamentItem> tournamentItems(const TournamentState& state);
// Whether `item` reads the same from `before` as from `after`, the seconds that count down
// aside (their lines are rewritten in place): built again, it would look as it does.
bool looksTheSame(const TournamentItem& item, const TournamentState& before,
                  const TournamentState& after);
// Whether `item` has buttons that a running action disables.
bool hasActions(const TournamentItem& item);

}  // namespace vorlen
