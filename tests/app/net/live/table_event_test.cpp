/*
 * Tests parseTableEvent, which turns one JSON object from the live table socket into a TableEvent
 * variant. A text "error" key wins over the "phase" key, and the phase picks the event kind. The
 * tests cover each kind read from recorded frames, defaults for absent or null keys, and cutting
 * long names and texts to the decode limits. They also cover lenient integer reading inside rank
 * and insights records, the localized default sender name, and that any key of the wrong type
 * makes the whole frame throw decode::DecodeError.
 */
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

#include "app/l10n/app_localizations.h"
#include "app/net/live/table_event.h"
#include "app/net/reply_decoding.h"

namespace vorlen {
namespace {

// EXPECT_TRUE records a failure when the text is not a JSON object but still passes the value on
// to parseTableEvent.
TableEvent parse(std::string_view text) {
    const Json object = parseJson(text);
    EXPECT_TRUE(object.is_object()) << text;
    return parseTableEvent(object);
}

// u8 literals are char8_t arrays in C++20, so they must be reinterpreted as char for
// QString::fromUtf8.
QString u8(const char8_t* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// The rank of the first seat in the recorded lobby frame. remaining is left at its default, which
// the frame's remaining of 0 must equal for the comparison to pass.
PlayerRankView proRank() {
    return {.tier = "pro",
            .title = "Pro",
            .emoji = u8(u8"💎"),
            .placed = true,
            .progress = 0.5,
            .nextAt = 1600,
            .nextTitle = "Elite"};
}

TEST(TableEvent, EveryKindFromARecordedFrame) {
    // Each frame paired with the event it must decode to. rank null reads as no rank, and the keys
    // of inviteReward and spectateEnd are not read at all, even with wrong types. Phase names are
    // case-sensitive, so "Lobby" is unknown, and a non-text phase or error reads as absent.
    const struct {
        const char* frame;
        TableEvent expected;
    } cases[] = {
        {R"({"phase":"lobby","tableId":"t1","code":"K7Q2","you":2,"searching":false,"vipRoom":true,
            "seats":[{"seat":0,"ai":false,"playerId":"p0","name":"Sidi","avatar":"/a/p0.png",
                      "connected":true,"vip":true,"rank":{"tier":"pro","title":"Pro","emoji":"💎",
                      "placed":true,"remaining":0,"progress":0.5,"nextAt":1600,"nextTitle":"Elite"}},
                     {"seat":1,"ai":true,"aiLevel":"hard"}]})",
         LobbyEvent{.code = "K7Q2",
                    .seats = {LobbySeat{.seat = 0,
                                        .playerId = "p0",
                                        .name = "Sidi",
                                        .avatar = "/a/p0.png",
                                        .connected = true,
                                        .vip = true,
                                        .rank = proRank()},
                              LobbySeat{.seat = 1, .ai = true, .aiLevel = "hard"}},
                    .you = 2,
                    .vipRoom = true}},
        {R"({"phase":"lobby","tableId":"t2","searching":true,"seats":[]})",
         LobbyEvent{.searching = true}},
        {R"({"phase":"rating","rating":1210,"delta":-14,"rank":null})",
         RatingEvent{.rating = 1210, .delta = -14}},
        {R"({"phase":"reaction","seat":3,"emoji":"😂"})",
         ReactionEvent{.seat = 3, .emoji = u8(u8"😂")}},
        {R"({"phase":"chat","seat":1,"phrase":"gg"})", ChatEvent{.seat = 1, .phrase = "gg"}},
        {R"({"phase":"chat","seat":2,"text":"<b>مرحبا</b>"})",
         ChatEvent{.seat = 2, .text = u8(u8"<b>مرحبا</b>")}},
        {R"({"phase":"gift","from":0,"to":2,"gift":"rose"})",
         GiftEvent{.from = 0, .to = 2, .gift = "rose"}},
        {R"({"phase":"invite","from":{"id":"p9","displayName":"Aminetou","tag":"AB12CD",
            "avatarUrl":"/a/p9.png"},"code":"K7Q2","seat":3})",
         InviteEvent{
             .displayName = "Aminetou", .avatarUrl = "/a/p9.png", .code = "K7Q2", .seat = 3}},
        {R"({"phase":"inviteSent","playerId":"p9","seat":1})",
         InviteSentEvent{.playerId = "p9", .seat = 1}},
        {R"({"phase":"inviteReward","seat":"ignored"})", InviteRewardEvent{}},
        {R"({"phase":"watchers","count":7})", WatchersEvent{.count = 7}},
        {R"({"phase":"spectatorGift","name":"Ely","to":1,"gift":"tea","vip":true})",
         SpectatorGiftEvent{.name = "Ely", .to = 1, .gift = "tea"}},
        {R"({"phase":"spectateEnd","count":"ignored"})", SpectateEndEvent{}},
        // The error test comes first, whatever the phase says; a non-text error is no error.
        {R"({"error":"no_seat","phase":"lobby"})", ServerError{"no_seat"}},
        {R"({"error":"","phase":"bidding"})", ServerError{""}},
        {R"({"error":5,"phase":"chat","seat":1})", ChatEvent{.seat = 1}},
        {R"({"phase":"waiting"})", UnknownEvent{}},
        {R"({"phase":3})", UnknownEvent{}},
        {R"({"phase":"Lobby","seats":"not read"})", UnknownEvent{}},
        {R"({"seat":0})", UnknownEvent{}},
        {R"({"error":null,"phase":null})", UnknownEvent{}},
    };
    // Appends the frame to the failure message so the failing case can be found.
    for (const auto& c : cases) EXPECT_EQ(parse(c.frame), c.expected) << c.frame;
}

TEST(TableEvent, MinimalSnapshotTakesItsDefaults) {
    // A phase and a seat are all a bidding snapshot needs; every other field takes its default.
    const GameEvent expected{.phase = "bidding", .seat = 0};
    EXPECT_EQ(parse(R"({"phase":"bidding","seat":0})"), TableEvent(expected));
    // Null counts as absent everywhere, including the lists and the optional records.
    EXPECT_EQ(parse(R"({"phase":"bidding","seat":0,"myHand":null,"bid":null,"trick":null,
        "roundResult":null,"revealedHands":null,"insights":null,"akwins":null,"spectator":null})"),
              TableEvent(expected));
}

// VORLEN_TEST_DATA_DIR is a string literal joined at compile time to the relative path of a
// recorded final snapshot.
TEST(TableEvent, RecordedEndOfMatchSnapshotReadsEveryField) {
    QFile file(VORLEN_TEST_DATA_DIR "/live/snapshot_done.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray frame = file.readAll();
    // The view points into frame's buffer, which stays alive for the whole test.
    const auto event = parse(std::string_view(frame.constData(), frame.size()));
    const auto* game = std::get_if<GameEvent>(&event);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, "done");
    EXPECT_EQ(game->handCounts, QList<int>({0, 0, 0, 0}));
    EXPECT_EQ(game->usScore, 104);
    EXPECT_EQ(game->themScore, 87);
    EXPECT_EQ(game->dealerSeat, 3);
    EXPECT_EQ(game->bid, "H");
    EXPECT_EQ(game->bidderSeat, 0);
    EXPECT_TRUE(game->akwins);
    EXPECT_EQ(game->trick.size(), 4);
    EXPECT_EQ(game->trick[3], (TrickCard{0, "SK"}));
    EXPECT_EQ(game->legalBids[1], (LegalBid{"bid", "H"}));
    // A pass carries no bid value, so its second field is nullopt.
    EXPECT_EQ(game->legalBids[0], (LegalBid{"pass", std::nullopt}));
    EXPECT_EQ(game->roundResult, (RoundResultView{52, 0, "akwins", true}));
    EXPECT_TRUE(game->matchOver);
    EXPECT_EQ(game->matchWinner, 0);
    EXPECT_EQ(game->foujaClaimBy, 2);
    EXPECT_EQ(game->watchers, 12);
    ASSERT_TRUE(game->revealedHands);
    EXPECT_EQ(game->revealedHands->size(), 4);
    EXPECT_EQ(game->revealedHands->at(3).last(), "SA");
    ASSERT_EQ(game->players.size(), 4);
    EXPECT_EQ(game->players[0].name, u8(u8"محمد الأمين ولد أحمد"));
    EXPECT_FALSE(game->players[3].connected);
    EXPECT_TRUE(game->players[2].vip);
    ASSERT_TRUE(game->players[2].rank);
    EXPECT_FALSE(game->players[2].rank->placed);
    EXPECT_EQ(game->players[2].rank->remaining, 3);
    // A rank without nextAt keeps nextAt as nullopt rather than 0.
    EXPECT_EQ(game->players[3].rank->nextAt, std::nullopt);
    ASSERT_TRUE(game->insights);
    EXPECT_EQ(game->insights->rounds, 7);
    // Seat 3's insight entry is read at index 3, so the seats list has at least four entries.
    EXPECT_EQ(game->insights->seats[3].units, 51);
    EXPECT_EQ(game->insights->strongestCard->card, "HJ");
}

// An absent connected key means true for a snapshot player but false for a lobby seat.
TEST(TableEvent, ConnectedDefaultsDifferBetweenSnapshotPlayersAndLobbySeats) {
    const auto snapshot = std::get<GameEvent>(parse(R"({"phase":"playing","seat":1,
        "players":[{"seat":0}]})"));
    // A player with only a seat equals a default SeatIdentity, whose connected default is checked
    // on the next line.
    EXPECT_EQ(snapshot.players[0], (SeatIdentity{.seat = 0}));
    EXPECT_TRUE(snapshot.players[0].connected);
    const auto lobby = std::get<LobbyEvent>(parse(R"({"phase":"lobby","tableId":"t",
        "seats":[{"seat":0}]})"));
    EXPECT_FALSE(lobby.seats[0].connected);
}

// With no localization set, a missing or null sender takes the default-language name. Setting
// French changes it, so the name is looked up when the frame is parsed.
TEST(TableEvent, InvitationWithoutSenderTakesTheDefaultNameOfTheCurrentLanguage) {
    const InviteEvent arabic = std::get<InviteEvent>(parse(R"({"phase":"invite"})"));
    EXPECT_EQ(arabic, (InviteEvent{.displayName = u8(u8"صديقك")}));
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
    const InviteEvent french = std::get<InviteEvent>(parse(R"({"phase":"invite","from":null})"));
    // Reset right after parsing so the other tests see the default localization again.
    AppText::setCurrent(nullptr);
    EXPECT_EQ(french.displayName, "Votre ami");
    // Without seat and code, the invitation keeps 0 and an empty code.
    EXPECT_EQ(french.seat, 0);
    EXPECT_EQ(french.code, "");
}

// A frame's names are cut as a reply's are: the table never lays out 100,000 letters.
TEST(TableEvent, LongNamesAndTextsAreCut) {
    // 100,000 copies of one Arabic letter, encoded as UTF-8 for the JSON text.
    const std::string letters = QString(100000, QChar(0x0628)).toStdString();
    // Expected cut: kMaxNameLength - 1 letters followed by an ellipsis character, so the result is
    // kMaxNameLength characters long.
    const QString name = QString(decode::kMaxNameLength - 1, QChar(0x0628)) + QChar(0x2026);
    const auto game = std::get<GameEvent>(parse(R"({"phase":"playing","seat":0,
        "players":[{"seat":1,"name":")" + letters +
                                                R"("}]})"));
    // value(0) yields a default element on an empty list, so a dropped player fails the comparison
    // instead of crashing.
    EXPECT_EQ(game.players.value(0).name, name);
    const auto lobby = std::get<LobbyEvent>(parse(R"({"phase":"lobby","tableId":"t",
        "seats":[{"seat":2,"name":")" + letters + R"("}]})"));
    EXPECT_EQ(lobby.seats.value(0).name, name);
    const auto invite = std::get<InviteEvent>(parse(R"({"phase":"invite",
        "from":{"displayName":")" + letters + R"("}})"));
    EXPECT_EQ(invite.displayName, name);
    const auto gift = std::get<SpectatorGiftEvent>(parse(R"({"phase":"spectatorGift",
        "name":")" + letters + R"("})"));
    EXPECT_EQ(gift.name, name);
    const auto chat = std::get<ChatEvent>(parse(R"({"phase":"chat","seat":1,
        "text":")" + letters + R"("})"));
    // Chat text is cut to kMaxBodyLength characters. Only the length is checked here.
    EXPECT_EQ(chat.text.value_or(QString()).size(), decode::kMaxBodyLength);
}

// Inside a rank, 2.7 truncates to 2, an integer 1 is accepted as progress, 1e300 clamps to the
// largest int, and an absent tier reads as empty.
TEST(TableEvent, RankNumbersAreLenientEverywhereElseStrict) {
    const auto rating = std::get<RatingEvent>(parse(R"({"phase":"rating","rating":1,"delta":0,
        "rank":{"remaining":2.7,"progress":1,"nextAt":1e300}})"));
    ASSERT_TRUE(rating.rank);
    EXPECT_EQ(rating.rank->remaining, 2);
    EXPECT_DOUBLE_EQ(rating.rank->progress, 1.0);
    EXPECT_EQ(rating.rank->nextAt, std::numeric_limits<int>::max());
    EXPECT_EQ(rating.rank->tier, "");
    // The insights reader is lenient too: counters written with a fraction are truncated.
    const auto game = std::get<GameEvent>(parse(R"({"phase":"done","seat":0,
        "insights":{"winnerTeam":1.0,"seats":[{"seat":0,"tricks":3.9,"score":12}]}})"));
    // winnerTeam 1.0 reads as 1 and tricks 3.9 as 3.
    EXPECT_EQ(game.insights->winnerTeam, 1);
    EXPECT_EQ(game.insights->seats[0].tricks, 3);
    // Only seat 0 was sent, yet index 3 holds an entry for seat 3.
    EXPECT_EQ(game.insights->seats[3].seat, 3);
}

// Outside rank and insights, integers are strict. 12.0 and 1e1 fail, 4294967296 overflows, and a
// string where a number belongs fails. A null element inside a list fails even though a null
// top-level key means absent, and a record missing its seat, tableId, seats or other required key
// fails.
TEST(TableEvent, OneUnreadableKeyOrElementDropsTheWholeFrame) {
    const char* frames[] = {
        // snapshots
        R"({"phase":"bidding"})",
        R"({"phase":"bidding","seat":"0"})",
        R"({"phase":"bidding","seat":0,"usScore":12.0})",
        R"({"phase":"bidding","seat":0,"turn":1e1})",
        R"({"phase":"bidding","seat":4294967296})",
        R"({"phase":"bidding","seat":0,"watchers":99999999999999999999})",
        R"({"phase":"bidding","seat":0,"handCounts":[8,8,8.0,8]})",
        R"({"phase":"bidding","seat":0,"myHand":["T7",7]})",
        R"({"phase":"bidding","seat":0,"myHand":"T7"})",
        R"({"phase":"playing","seat":0,"trick":[{"seat":1,"card":"T7"},{"seat":2}]})",
        R"({"phase":"playing","seat":0,"trick":["T7"]})",
        R"({"phase":"bidding","seat":0,"legalBids":[{"bid":"H"}]})",
        R"({"phase":"done","seat":0,"roundResult":{"us":1,"them":2}})",
        R"({"phase":"done","seat":0,"roundResult":{"us":1,"them":2,"reason":"ok","proven":1}})",
        R"({"phase":"done","seat":0,"revealedHands":[["T7"],null]})",
        R"({"phase":"done","seat":0,"revealedHands":[["T7"],[8]]})",
        R"({"phase":"done","seat":0,"players":[{"seat":0,"connected":"yes"}]})",
        R"({"phase":"done","seat":0,"players":[{"seat":0,"rank":"pro"}]})",
        R"({"phase":"done","seat":0,"players":[{"seat":0,"rank":{"progress":"half"}}]})",
        R"({"phase":"done","seat":0,"insights":{"seats":[{"seat":0,"tricks":"3"}]}})",
        R"({"phase":"done","seat":0,"insights":{"seats":[{"tricks":3}]}})",
        R"({"phase":"done","seat":0,"insights":[]})",
        R"({"phase":"done","seat":0,"spectator":"yes"})",
        // the other kinds
        R"({"phase":"lobby","tableId":"t"})",
        R"({"phase":"lobby","seats":[]})",
        R"({"phase":"lobby","tableId":7,"seats":[]})",
        R"({"phase":"lobby","tableId":"t","seats":[{"ai":true}]})",
        R"({"phase":"lobby","tableId":"t","seats":[],"you":"2"})",
        R"({"phase":"rating","rating":1200})",
        R"({"phase":"reaction","seat":1})",
        R"({"phase":"chat","phrase":"gg"})",
        R"({"phase":"chat","seat":1,"text":5})",
        R"({"phase":"gift","from":0,"to":1.5,"gift":"rose"})",
        R"({"phase":"invite","from":"p9"})",
        R"({"phase":"invite","from":{"tag":5}})",
        R"({"phase":"inviteSent","seat":true})",
        R"({"phase":"watchers","count":"7"})",
        R"({"phase":"spectatorGift","vip":"yes"})",
    };
    // Each frame must throw DecodeError specifically, not merely some exception.
    for (const char* frame : frames) EXPECT_THROW(parse(frame), decode::DecodeError) << frame;
}

}  // namespace
}  // namespace vorlen
