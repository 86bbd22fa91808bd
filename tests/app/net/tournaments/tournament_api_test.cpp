/*
 * Checks the tournament calls of ApiClient through one table of rows, and the decoding of
 * tournament replies into TournamentState. Each row holds an operation name, the HTTP method, the
 * path, the token, the JSON body expected and a canned reply. It also holds a lambda that makes
 * the call and expects the decoded state. The shared helpers run the same table three times: for
 * the request on the wire, for errors passed on, and for replies that cannot be read. The later
 * tests decode recorded replies to pin down defaults, how a malformed myTable is read, the caps on
 * long lists, how bracket teams split and how error codes become text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/net/tournaments/tournament_api.h"
#include "app/net/tournaments/tournament_errors.h"
#include "tests/app/net/operation_rows.h"

namespace vorlen::test {

// Operations that appear twice are called once without their optional argument and once with it.
// The bodies show that a missing event is left out of the JSON, so it is sent as "{}" rather than
// as a null field.
QList<OperationRow> tournamentRows() {
    // Wraps a call with `gives`, so that every row expects the same decoded state: a
    // TournamentState with only its phase set to "playing".
    const auto state = [](auto operation) {
        return gives(operation, TournamentState{.phase = "playing"});
    };
    // Every row answers with this one reply, so the expectation from `state` fits all of them.
    const QByteArray playing = R"({"phase": "playing"})";
    return {
        {"tournament",
         "GET",
         "/me/tournament",
         {},
         kToken,
         {},
         playing,
         state([](const ApiClient& api) { return api.tournament(); })},
        {"tournamentRegister",
         "POST",
         "/me/tournament/register",
         {},
         kToken,
         "{}",
         playing,
         state([](const ApiClient& api) { return api.tournamentRegister(); })},
        {"tournamentRegister",
         "POST",
         "/me/tournament/register",
         {},
         kToken,
         R"({"event":"e1"})",
         playing,
         state([](const ApiClient& api) { return api.tournamentRegister("e1"); })},
        {"tournamentUnregister",
         "POST",
         "/me/tournament/unregister",
         {},
         kToken,
         R"({"event":"e1"})",
         playing,
         state([](const ApiClient& api) { return api.tournamentUnregister("e1"); })},
        {"tournamentInvite",
         "POST",
         "/me/tournament/invite",
         {},
         kToken,
         R"({"playerId":"p2"})",
         playing,
         state([](const ApiClient& api) { return api.tournamentInvite("p2"); })},
        {"tournamentInvite",
         "POST",
         "/me/tournament/invite",
         {},
         kToken,
         R"({"playerId":"p2","event":"e1"})",
         playing,
         state([](const ApiClient& api) { return api.tournamentInvite("p2", "e1"); })},
        {"tournamentAccept",
         "POST",
         "/me/tournament/accept",
         {},
         kToken,
         "{}",
         playing,
         state([](const ApiClient& api) { return api.tournamentAccept(); })},
        {"tournamentDecline",
         "POST",
         "/me/tournament/decline",
         {},
         kToken,
         R"({"event":"e1"})",
         playing,
         state([](const ApiClient& api) { return api.tournamentDecline("e1"); })},
        // A start given with an offset travels as the same instant in UTC.
        {"tournamentCreateEvent",
         "POST",
         "/me/tournament/events/create",
         {},
         kToken,
         R"({"title":"Soirée","startsAt":"2026-12-20T20:30:00.250Z","entryFee":20,"teams":8})",
         playing,
         state([](const ApiClient& api) {
             // The start is 21:30:00.250 at one hour ahead of UTC, so the body carries
             // 20:30:00.250Z. The instant is kept, the milliseconds survive, and the title goes as
             // UTF-8.
             return api.tournamentCreateEvent(
                 "Soirée",
                 QDateTime(QDate(2026, 12, 20), QTime(21, 30, 0, 250), Qt::OffsetFromUTC, 3600), 20,
                 8);
         })},
        {"tournamentCancelEvent",
         "POST",
         "/me/tournament/events/cancel",
         {},
         kToken,
         R"({"event":"e1"})",
         playing,
         state([](const ApiClient& api) { return api.tournamentCancelEvent("e1"); })},
    };
}

namespace {

// Reuses the whole table, so a row added to tournamentRows is checked on the wire here and also by
// the two tests below.
TEST(TournamentApi, EveryOperationOnTheWire) {
    expectRowsOnTheWire(tournamentRows());
}

TEST(TournamentApi, ErrorsPassOn) {
    expectRowsPassErrorsOn(tournamentRows());
}

// Each pair names a row and a reply that gives one field the wrong type, such as a string size,
// numbers as seats or an array as a round. Decoding that reply must fail for that operation.
TEST(TournamentApi, RepliesThatCannotBeRead) {
    expectDecodeFailures(tournamentRows(),
                         {
                             {"tournament", R"({"size": "8"})"},
                             {"tournamentRegister", R"({"pool": "x"})"},
                             {"tournamentInvite", R"({"bracket": [{"seats": [1]}]})"},
                             {"tournamentCreateEvent", R"({"lastChampions": [{"prize": "x"}]})"},
                             {"tournamentCancelEvent", R"({"roundsInfo": [{"round": []}]})"},
                         });
}

// utcIsoText turns any time into UTC and writes three-digit milliseconds with a trailing Z. The
// local case is compared with Qt's own conversion because the machine's zone varies. With the
// offset case, 00:30 at two hours ahead becomes 22:30 of the previous day, with ".000".
TEST(TournamentApi, StartsAtIsUtcWithMilliseconds) {
    const QDateTime local(QDate(2026, 3, 1), QTime(9, 5, 7, 4), Qt::LocalTime);
    EXPECT_EQ(utcIsoText(local), local.toUTC().toString("yyyy-MM-ddTHH:mm:ss.zzz") + "Z");
    EXPECT_EQ(utcIsoText(QDateTime(QDate(2026, 1, 1), QTime(0, 30), Qt::OffsetFromUTC, 7200)),
              "2025-12-31T22:30:00.000Z");
}

// The full recording sets every field, including non-ASCII names, optional partners and tables, so
// a field that is renamed or dropped in the decoder shows up as a mismatch.
TEST(TournamentRecords, DecodedFromRecordedReplies) {
    const TournamentState full =
        decodeTournamentState(recordedReply("tournaments/tournament.full.json"));
    const QList<BracketSeatView> seats = {{.name = "A"},
                                          {.bot = true, .name = "B"},
                                          {.name = "C", .you = true},
                                          {.name = "D", .avatar = "/a/d.png"}};
    EXPECT_EQ(
        full,
        (TournamentState{
            .phase = "playing",
            .entryFee = 50,
            .size = 16,
            .pool = 1600,
            .registered = true,
            .endsInSeconds = 900,
            .inviteFrom = QString::fromUtf8("Aïcha"),
            .partner = "Mariem",
            .players = {{.name = QString::fromUtf8("سيدي"),
                         .avatar = "/a/p1.png",
                         .you = true,
                         .partner = "Mariem"},
                        {.name = "Bot"}},
            .bracket = {{.round = 1, .index = 0, .seats = seats, .winnerTeam = 1, .live = true}},
            .roundsInfo = {{.round = 1, .matches = 8, .created = 8, .finished = 3}},
            .myTable = TournamentTable{.code = "CUP7", .seat = 2},
            .lastChampions = {{.name = QString::fromUtf8("Aïcha & Mariem"), .prize = 800}},
            .events = {{.id = "e1",
                        .title = QString::fromUtf8("Soirée"),
                        .entryFee = 20,
                        .size = 8,
                        .players = 5,
                        .pool = 100,
                        .registered = false,
                        .phase = "registering",
                        .startsInSeconds = 3600,
                        .partner = std::nullopt,
                        .inviteFrom = "Ahmed",
                        .creatorName = "Sidi",
                        .mine = true},
                       {.id = "e2"}}}));
    // The second event has only an id, so its size decodes to 0. The state's own size defaults to
    // 8 instead, as the empty reply below shows.
    EXPECT_EQ(full.events[1].size, 0);  // an event's size has no default of 8

    // An empty code is no table; so is a table without a seat.
    EXPECT_EQ(decodeTournamentState(recordedReply("tournaments/tournament.minimal.json")),
              TournamentState{});
    // Neither is a table of another shape: the rest of the reply still reads.
    for (const char* table :
         {R"({"code": "T"})", R"("T7")", "[]", "3", R"({"code": 7, "seat": 1})",
          R"({"code": "T", "seat": "1"})", R"({"code": "T", "seat": 4294967298})"}) {
        // Labels any failure with the table text that caused it.
        SCOPED_TRACE(table);
        // Puts each malformed myTable into a reply that also has a phase. The cases are a code
        // without a seat, a bare string, an array, a number, a numeric code, a string seat and a
        // seat past the 32-bit range. Each must give no table while the phase still reads.
        const TournamentState state = decodeTournamentState(Json::parse(
            QStringLiteral(R"({"myTable": %1, "phase": "playing"})").arg(table).toStdString()));
        EXPECT_EQ(state.myTable, std::nullopt);
        EXPECT_EQ(state.phase, "playing");
    }
    // A fractional seat is taken and truncated, so 2.7 becomes seat 2, unlike a seat sent as a
    // string.
    EXPECT_EQ(
        decodeTournamentState(Json::parse(R"({"myTable": {"code": "T", "seat": 2.7}})")).myTable,
        (TournamentTable{.code = "T", .seat = 2}));
    // An empty reply gives the defaults: phase "registering" and size 8.
    const TournamentState empty = decodeTournamentState(recordedReply("empty.json"));
    EXPECT_EQ(empty.phase, "registering");
    EXPECT_EQ(empty.size, 8);
    // Equality with a default-built state shows that these defaults live in TournamentState
    // itself.
    EXPECT_EQ(empty, TournamentState{});
    // A field of the wrong type throws DecodeError instead of falling back to a default.
    EXPECT_THROW(decodeTournamentState(recordedReply("tournaments/tournament.wrong-type.json")),
                 decode::DecodeError);
}

// 20,000 events or 100,000 champions froze the page, which built a card or a label for each;
// the first ones, in the order received, are what a page shows, and the rest is not read.
TEST(TournamentRecords, LongListsAreCutToTheirBounds) {
    // Ties a JSON key to its cap constant and to a reader that pulls ids or names out of the
    // decoded list, so one loop can check all three lists.
    struct Bound {
        const char* key;
        qsizetype most;
        std::function<QStringList(const TournamentState&)> names;
    };
    const Bound bounds[] = {
        {"events", TournamentState::kMostEvents,
         [](const TournamentState& s) {
             QStringList ids;
             for (const EventView& event : s.events) ids << event.id;
             return ids;
         }},
        {"players", TournamentState::kMostPlayers,
         [](const TournamentState& s) {
             QStringList names;
             for (const TournamentPlayerView& player : s.players) names << player.name;
             return names;
         }},
        {"lastChampions", TournamentState::kMostChampions,
         [](const TournamentState& s) {
             QStringList names;
             for (const ChampionView& champion : s.lastChampions) names << champion.name;
             return names;
         }},
    };
    // For each list, builds 20000 entries whose id and name are both the index, then adds a bare 3
    // past the cap.
    for (const Bound& bound : bounds) {
        SCOPED_TRACE(bound.key);
        Json list = Json::array();
        for (int i = 0; i < 20000; ++i)
            list.push_back({{"id", std::to_string(i)}, {"name", std::to_string(i)}});
        list.push_back(3);  // past the bound: never read, so no unreadable reply
        // The reply holds only this one key, so every other field keeps its default.
        const QStringList names = bound.names(decodeTournamentState(Json{{bound.key, list}}));
        // Exactly the cap survives, running from "0" to cap minus one. So the first entries are
        // kept, in the order received.
        ASSERT_EQ(names.size(), bound.most);
        EXPECT_EQ(names.front(), "0");
        EXPECT_EQ(names.back(), QString::number(bound.most - 1));
    }
}

// team(0) takes the seats at even positions and team(1) those at odd positions. team(7) matches
// team(1), so only the parity of the index counts. With three seats both teams come back empty.
TEST(TournamentRecords, TeamsOfABracketMatch) {
    const BracketMatchView four{
        .seats = {{.name = "A"}, {.name = "B"}, {.name = "C"}, {.name = "D"}}};
    EXPECT_EQ(four.team(0), (QList<BracketSeatView>{{.name = "A"}, {.name = "C"}}));
    EXPECT_EQ(four.team(1), (QList<BracketSeatView>{{.name = "B"}, {.name = "D"}}));
    EXPECT_EQ(four.team(7), four.team(1));
    const BracketMatchView three{.seats = {{.name = "A"}, {.name = "B"}, {.name = "C"}}};
    EXPECT_TRUE(three.team(1).isEmpty());
    EXPECT_TRUE(three.team(0).isEmpty());
}

// Known trn_ codes map to text in the current language. An unknown code, or text that is not a
// code, comes back unchanged in either language.
TEST(TournamentErrors, CodeWordsInTheCurrentLanguageAndOtherTextsUnchanged) {
    EXPECT_EQ(tournamentErrorText("trn_full"),
              QString::fromUtf8("اكتمل العدد — بطولةٌ قادمةٌ تفتح قريبًا."));
    EXPECT_EQ(tournamentErrorText("trn_unknownThing"), "trn_unknownThing");
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
    EXPECT_EQ(tournamentErrorText("trn_badTeams"), QString::fromUtf8("Taille : 8 ou 16 équipes."));
    EXPECT_EQ(tournamentErrorText("Connexion au serveur impossible"),
              "Connexion au serveur impossible");
    // Resets to the default language so that later tests do not run in French.
    AppText::setCurrent(nullptr);
}

}  // namespace
}  // namespace vorlen::test
