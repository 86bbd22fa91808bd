/*
 * Turns a TournamentState into the top-to-bottom list of items on the tournaments page, and
 * decides for each item whether a newer state would draw it differently. tournamentItems picks
 * sections from the state's phase, champions, invite and table. looksTheSame compares only the
 * fields that each kind of item reads, and ignores the countdown seconds of events. hasActions
 * tells which kinds carry buttons. An event item refers to its event by index.
 */
#include "app/ui/competition/tournament_items.h"

namespace vorlen {

namespace {

bool playing(const TournamentState& state) {
    // Any other phase, including an empty one, counts as not playing.
    return state.phase == QLatin1String("playing");
}

EventView withoutCountdown(EventView event) {
    // Zeroing the countdown on both copies makes two events that differ only in their remaining
    // seconds compare equal.
    event.startsInSeconds = 0;
    return event;
}

// What the daily cup's card reads.
bool sameCup(const TournamentState& a, const TournamentState& b) {
    // For the end time, only whether it exists matters, not how many seconds remain.
    return a.entryFee == b.entryFee && a.size == b.size && a.pool == b.pool &&
           a.registered == b.registered && a.partner == b.partner && a.players == b.players &&
           a.endsInSeconds.has_value() == b.endsInSeconds.has_value();
}

}  // namespace

QList<TournamentItem> tournamentItems(const TournamentState& state) {
    using Kind = TournamentItem::Kind;
    QList<TournamentItem> items;
    items.reserve(state.events.size() + 6);
    if (!state.lastChampions.isEmpty()) items.append({Kind::champions});
    if (state.inviteFrom) items.append({Kind::invite});
    // Outside play, the table's entry sits above the events; during play it moves below them, just
    // above the bracket. For example, a playing state with a table and two events gives event 0,
    // event 1, create, enterBelow and bracket, after champions and invite when those are present.
    if (state.myTable && !playing(state)) items.append({Kind::enterTop});
    for (qsizetype i = 0; i < state.events.size(); ++i) items.append({Kind::event, i});
    items.append({Kind::create});
    if (playing(state)) {
        if (state.myTable) items.append({Kind::enterBelow});
        items.append({Kind::bracket});
    } else {
        items.append({Kind::cup});
    }
    return items;
}

bool looksTheSame(const TournamentItem& item, const TournamentState& before,
                  const TournamentState& after) {
    using Kind = TournamentItem::Kind;
    switch (item.kind) {
        case Kind::champions:
            return before.lastChampions == after.lastChampions;
        case Kind::invite:
            return before.inviteFrom == after.inviteFrom && before.registered == after.registered &&
                   before.entryFee == after.entryFee;
        case Kind::enterTop:
        case Kind::enterBelow:
            return before.myTable == after.myTable;
        case Kind::event:
            // Both states are indexed with item.event, so both must hold an event at that index.
            return withoutCountdown(before.events[item.event]) ==
                   withoutCountdown(after.events[item.event]);
        case Kind::create:
            // The create card reads nothing from the state.
            return true;
        case Kind::bracket:
            return before.bracket == after.bracket && before.roundsInfo == after.roundsInfo;
        case Kind::cup:
            return sameCup(before, after);
    }
    // Reached only for a value outside the enum, which then counts as changed.
    return false;
}

bool hasActions(const TournamentItem& item) {
    using Kind = TournamentItem::Kind;
    return item.kind == Kind::invite || item.kind == Kind::event || item.kind == Kind::create ||
           item.kind == Kind::cup;
}

}  // namespace vorlen
