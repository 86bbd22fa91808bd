/*
 * Turns the JSON reply of any tournament request into a TournamentState. decodeTournamentState
 * reads the top-level fields with their defaults, then hands each list element to a small
 * per-record decoder through decode::recordList, capping the players, champions and events lists.
 * myTable gets its own stricter check. BracketMatchView::team splits a match's four seats into its
 * two teams.
 */
#include "app/net/tournaments/tournament_records.h"

#include "app/net/reply_decoding.h"

#include <limits>

namespace vorlen {
namespace {

TournamentPlayerView decodeTournamentPlayer(const Json& object) {
    return TournamentPlayerView{
        .name = decode::text(object, "name", decode::TextKind::Name),
        .avatar = decode::text(object, "avatar"),
        .you = decode::flag(object, "you"),
        .partner = decode::optionalText(object, "partner", decode::TextKind::Name)};
}

BracketSeatView decodeBracketSeat(const Json& object) {
    return BracketSeatView{.bot = decode::flag(object, "bot"),
                           .name = decode::text(object, "name", decode::TextKind::Name),
                           .avatar = decode::text(object, "avatar"),
                           .you = decode::flag(object, "you")};
}

// Seats keep the reply's order, which team() relies on: positions 0 and 2 are one team, 1 and 3
// the other.
BracketMatchView decodeBracketMatch(const Json& object) {
    return BracketMatchView{.round = decode::number(object, "round"),
                            .index = decode::number(object, "index"),
                            .seats = decode::recordList(object, "seats", decodeBracketSeat),
                            .winnerTeam = decode::optionalNumber(object, "winnerTeam"),
                            .live = decode::flag(object, "live")};
}

RoundInfoView decodeRoundInfo(const Json& object) {
    return RoundInfoView{.round = decode::number(object, "round"),
                         .matches = decode::number(object, "matches"),
                         .created = decode::number(object, "created"),
                         .finished = decode::number(object, "finished")};
}

ChampionView decodeChampion(const Json& object) {
    return ChampionView{.name = decode::text(object, "name", decode::TextKind::Name),
                        .prize = decode::number(object, "prize")};
}

// Phase falls back to "registering" as the cup's does, but size gets no default of 8 here.
EventView decodeEvent(const Json& object) {
    return EventView{
        .id = decode::text(object, "id"),
        .title = decode::text(object, "title", decode::TextKind::Title),
        .entryFee = decode::number(object, "entryFee"),
        .size = decode::number(object, "size"),
        .players = decode::number(object, "players"),
        .pool = decode::number(object, "pool"),
        .registered = decode::flag(object, "registered"),
        .phase = decode::text(object, "phase", QStringLiteral("registering")),
        .startsInSeconds = decode::number(object, "startsInSeconds"),
        .partner = decode::optionalText(object, "partner", decode::TextKind::Name),
        .inviteFrom = decode::optionalText(object, "inviteFrom", decode::TextKind::Name),
        .creatorName = decode::text(object, "creatorName", decode::TextKind::Name),
        .mine = decode::flag(object, "mine")};
}

// Only an object with a non-empty code and a numeric seat makes a table; anything else, of any
// type, is no table rather than an unreadable reply. A seat beyond any int is no seat: narrowed,
// it would name another.
std::optional<TournamentTable> decodeMyTable(const Json& reply) {
    const auto table = reply.find("myTable");
    // A missing key and a non-object value, null included, both give no table.
    if (table == reply.end() || !table->is_object()) return std::nullopt;
    const auto code = table->find("code");
    const auto seat = table->find("seat");
    // The types are checked before decoding, so a numeric code or a text seat never reaches
    // decode::text or decode::number.
    if (code == table->end() || !code->is_string() || seat == table->end() || !seat->is_number())
        return std::nullopt;
    const QString text = decode::text(*table, "code");
    const qint64 number = decode::number(*table, "seat");
    // Example: a seat of 2147483648 gives no table instead of wrapping to a negative seat. An
    // empty code also gives no table.
    if (text.isEmpty() || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return std::nullopt;
    return TournamentTable{.code = text, .seat = number};
}

}  // namespace

QList<BracketSeatView> BracketMatchView::team(qint64 t) const {
    // Fewer than four seats gives an empty team for any t. For seats A, B, C, D, team 0 is A and
    // C, and any other t (1, 5, -1) gives B and D. Seats past the fourth are ignored.
    if (seats.size() < 4) return {};
    return t == 0 ? QList<BracketSeatView>{seats[0], seats[2]}
                  : QList<BracketSeatView>{seats[1], seats[3]};
}

TournamentState decodeTournamentState(const Json& reply) {
    TournamentState state;
    state.myTable = decodeMyTable(reply);
    state.phase = decode::text(reply, "phase", QStringLiteral("registering"));
    state.entryFee = decode::number(reply, "entryFee");
    // A reply without size counts as the 8-team cup, the same as the struct's default.
    state.size = decode::number(reply, "size", 8);
    state.pool = decode::number(reply, "pool");
    state.registered = decode::flag(reply, "registered");
    state.endsInSeconds = decode::optionalNumber(reply, "endsInSeconds");
    state.inviteFrom = decode::optionalText(reply, "inviteFrom", decode::TextKind::Name);
    state.partner = decode::optionalText(reply, "partner", decode::TextKind::Name);
    state.players =
        decode::recordList(reply, "players", decodeTournamentPlayer, TournamentState::kMostPlayers);
    state.bracket = decode::recordList(reply, "bracket", decodeBracketMatch);
    state.roundsInfo = decode::recordList(reply, "roundsInfo", decodeRoundInfo);
    state.lastChampions =
        decode::recordList(reply, "lastChampions", decodeChampion, TournamentState::kMostChampions);
    // Events cut to 500, the champions above to 32, each keeping the earliest entries.
    state.events = decode::recordList(reply, "events", decodeEvent, TournamentState::kMostEvents);
    return state;
}

}  // namespace vorlen
