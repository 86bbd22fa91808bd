// Commands, chat, reactions, gifts, notices, fatal errors, invitations and spectating.

#include <gtest/gtest.h>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "tests/support/online_game_fixture.h"

namespace vorlen::test {
namespace {

// Adds to OnlineGameTest a count of the sounds the game has played, which the gift tests use to
// time launches and arrivals.
class OnlineSocialTest : public OnlineGameTest {
protected:
    // Scans the whole recorded `sounds` list on each call, so the count covers everything played
    // since the test began and is never reset between advances.
    int countOf(GameSound sound) const {
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                              [sound](const auto& s) { return s.sound == sound; }));
    }
};

// A seated table: the viewer at absolute seat `seat`, two humans named by their seat.
GameEvent seatedAt(int seat) {
    // Starts from snapshotOf with the viewer at `seat`, then names humans only at absolute seats 0
    // and 1, so events aimed at seats 2 and 3 have no name to show.
    GameEvent s = snapshotOf(QStringLiteral("playing"), seat);
    s.players = {{0, QStringLiteral("p0"), QStringLiteral("Amal")},
                 {1, QStringLiteral("p1"), QStringLiteral("Bilal")}};
    return s;
}

// Only one gift flies at a time. The first of the ten starts at once with id 1 and takes its names
// from the snapshot's players, while the receiver's gift bubble already shows the last gift sent.
TEST_F(OnlineSocialTest, TenGiftsInABurstFlyOneByOneAndTheTenthIsOnlyABubble) {
    start();
    send(seatedAt(0));
    for (int i = 0; i < 10; ++i) send(GiftEvent{1, 0, QStringLiteral("rose")});
    ASSERT_TRUE(game->currentFlight());
    EXPECT_EQ(game->currentFlight()->id, 1);
    EXPECT_EQ(game->currentFlight()->fromSeat, 1);
    EXPECT_EQ(game->currentFlight()->fromName, u"Bilal"_qs);
    EXPECT_EQ(game->currentFlight()->toName, u"Amal"_qs);
    EXPECT_EQ(game->gifts()[0], u"rose"_qs);  // the tenth, at its receiver

    // A rose travels 1100 ms, then 1040 ms pass before the next flight.
    advance(1099);
    // At 1099 ms the first rose is still in the air, and its arrive sound plays on the 1100th ms.
    EXPECT_EQ(countOf(GameSound::giftArrive), 0);
    advance(1);
    EXPECT_EQ(countOf(GameSound::giftArrive), 1);
    // A flight stays current through the pause after it lands: at 1100 + 1039 = 2139 ms flight 1
    // is still current, and flight 2 begins at 2140.
    advance(1039);
    EXPECT_EQ(game->currentFlight()->id, 1);
    advance(1);
    EXPECT_EQ(game->currentFlight()->id, 2);
    // Each later flight also takes 2140 ms, so flights 2 to 9 end at 2140 + 8 × 2140 = 19260 ms
    // and nothing is left to fly. Only nine of the ten gifts fly, each with one launch sound and
    // one arrive sound.
    advance(8 * 2140);
    EXPECT_FALSE(game->currentFlight());
    EXPECT_EQ(countOf(GameSound::giftLaunch), 9);
    EXPECT_EQ(countOf(GameSound::giftArrive), 9);
}

// No snapshot is sent here, so the flights carry only seats. The second gift comes 500 ms into the
// 1040 ms pause after the first lands at 1100 ms. It neither cuts that pause short nor restarts
// it, and it starts at 1100 + 1040 = 2140 ms.
TEST_F(OnlineSocialTest, AGiftArrivingDuringThePauseAfterALandingWaitsForItsEnd) {
    start();
    send(GiftEvent{2, 0, QStringLiteral("rose")});
    advance(1100 + 500);
    send(GiftEvent{3, 0, QStringLiteral("tea")});
    EXPECT_EQ(game->currentFlight()->id, 1);
    advance(539);
    EXPECT_EQ(game->currentFlight()->id, 1);
    advance(1);
    EXPECT_EQ(game->currentFlight()->id, 2);
    EXPECT_EQ(game->currentFlight()->fromSeat, 3);
}

// A stands gift with an empty sender name falls back to the localised spectator word and has no
// sending seat. Its label passes both names through isolate, and the receiver is named from the
// seat-1 player in the snapshot.
TEST_F(OnlineSocialTest, AGiftFromTheStandsNamesItsSenderForFourSeconds) {
    useFrench();
    start();
    send(seatedAt(0));
    send(SpectatorGiftEvent{QString(), 1, QStringLiteral("crown")});
    EXPECT_FALSE(game->currentFlight()->fromSeat);
    EXPECT_EQ(game->currentFlight()->fromName, u"Spectateur"_qs);
    EXPECT_EQ(game->standsGiftLabel(),
              isolate(u"Spectateur"_qs) + u" a offert un cadeau à "_qs + isolate(u"Bilal"_qs));
    // The second stands gift arrives at 3000 ms and replaces the label. The label then lasts 4000
    // ms from this gift's own arrival: it is still shown after 3999 ms and gone at 4000, so the
    // first gift's timer no longer counts.
    advance(3000);
    send(SpectatorGiftEvent{QStringLiteral("Lina"), 0, QStringLiteral("rose")});
    advance(3999);
    EXPECT_TRUE(game->standsGiftLabel()->startsWith(isolate(u"Lina"_qs)));
    advance(1);
    EXPECT_FALSE(game->standsGift());
    EXPECT_FALSE(game->standsGiftLabel());
}

// Each event below has a sender or a target seat outside 0..3, or is a whole-table gift from a
// seated player. None of them may notify the page, log a chat line, start a flight or fill a
// bubble.
TEST_F(OnlineSocialTest, EventsFromSeatsOutsideTheTableShowNothing) {
    start();
    send(seatedAt(0));
    const int before = notifications;
    for (const TableEvent& event :
         {TableEvent{ChatEvent{-1, std::nullopt, QStringLiteral("hi")}},
          TableEvent{ChatEvent{4, QStringLiteral("bravo")}},
          TableEvent{ReactionEvent{-1, QStringLiteral("👏")}},
          TableEvent{GiftEvent{-1, 2, QStringLiteral("rose")}},
          TableEvent{GiftEvent{1, kGiftToWholeTable, QStringLiteral("rose")}},
          TableEvent{SpectatorGiftEvent{QStringLiteral("Lina"), 9, QStringLiteral("rose")}}})
        send(event);
    EXPECT_EQ(notifications, before);
    EXPECT_TRUE(game->chatLog().empty());
    EXPECT_FALSE(game->currentFlight());
    EXPECT_FALSE(game->standsGift());
    // Each array holds one optional per view seat, four in all, and every slot must stay empty.
    for (const auto* bubbles : {&game->chats(), &game->reactions(), &game->gifts()})
        EXPECT_EQ(*bubbles, (std::array<std::optional<QString>, 4>{}));
}

TEST_F(OnlineSocialTest, QuickChatShowsInTheLanguageOfTheViewerInBubbleAndLog) {
    // Runs once in French and once with the current localisation set to null, which yields the
    // Arabic phrase, so both texts go through the same path.
    for (const bool french : {true, false}) {
        if (french)
            useFrench();
        else
            AppText::setCurrent(nullptr);
        start();
        send(seatedAt(3));
        send(ChatEvent{1, QStringLiteral("bravo")});
        const QString text = french ? u"Bravo"_qs : u"أحسنت"_qs;
        // The viewer sits at absolute seat 3, so absolute seat 1 shows at view seat 2. Every seat
        // pair in these tests fits view = (absolute − viewer + 4) mod 4, here (1 − 3 + 4) mod 4 =
        // 2.
        EXPECT_EQ(game->chats()[2], text);  // absolute 1 seen from seat 3
        ASSERT_EQ(game->chatLog().size(), 1U);
        // The log line holds the view seat, the localised text, mine = false because seat 1 is not
        // the viewer, and the sender's player id from the snapshot.
        EXPECT_EQ(game->chatLog()[0], (ChatLogEntry{2, text, false, u"p1"_qs}));
        send(ChatEvent{1, QStringLiteral("unknown")});  // no text, no known phrase
        EXPECT_EQ(game->chatLog().size(), 1U);
    }
}

// Sixty-one lines are sent from the viewer's own seat. The log drops the oldest, so 60 remain and
// the first kept is "2", and each is mine because its sender is the viewer.
TEST_F(OnlineSocialTest, TheChatLogKeepsTheLastSixtyAndOnlyTheViewersOwnAreMine) {
    start();
    send(seatedAt(0));
    for (int i = 1; i <= 61; ++i) send(ChatEvent{0, std::nullopt, QString::number(i)});
    ASSERT_EQ(game->chatLog().size(), 60U);
    EXPECT_EQ(game->chatLog().front().text, u"2"_qs);
    EXPECT_TRUE(game->chatLog().front().mine);
    EXPECT_EQ(game->chatLog().front().playerId, u"p0"_qs);

    // A spectator sees absolute seats: seat 0's lines are not its own.
    start(QStringLiteral("t1"));
    // Seat -1 in the snapshot makes this viewer a spectator, whose log keeps absolute seats and
    // marks no line as mine.
    send(snapshotOf(QStringLiteral("playing"), -1));
    send(ChatEvent{0, std::nullopt, QStringLiteral("salut")});
    EXPECT_EQ(game->chatLog().back().seat, 0);
    EXPECT_FALSE(game->chatLog().back().mine);
}

// The second reaction at 1000 ms replaces the first at seat 2 and lasts 2600 ms from its own
// arrival: it is still shown at 1000 + 2599 = 3599 ms and gone at 3600. The chat sent along with
// it is gone by then too.
TEST_F(OnlineSocialTest, ASecondReactionReplacesTheFirstAndStaysItsOwnTime) {
    start();
    send(ReactionEvent{2, QStringLiteral("👏")});
    advance(1000);
    send(ReactionEvent{2, QStringLiteral("😂")});
    send(ChatEvent{2, QStringLiteral("nice")});
    advance(2599);
    EXPECT_EQ(game->reactions()[2], u"😂"_qs);
    advance(1);
    EXPECT_FALSE(game->reactions()[2]);
    EXPECT_FALSE(game->chats()[2]);
}

TEST_F(OnlineSocialTest, NoticesAreReplacedAndClearedAfterFourSeconds) {
    start();
    // Records the timers held before any notice, so the count after dismissal shows that the
    // notice left no timer of its own behind.
    const auto socketTimers = clock.pending();  // the connection's own
    send(ServerError{QStringLiteral("gift_self")});
    // A non-fatal server error becomes a notice whose text is the error code itself.
    EXPECT_EQ(game->notice(), u"gift_self"_qs);
    advance(3000);
    // The invite reward at 3000 ms replaces the notice and starts its own 4000 ms, so the notice
    // lasts until 7000 ms.
    send(InviteRewardEvent{});
    EXPECT_EQ(game->notice(), u"inviteReward"_qs);
    advance(3999);
    EXPECT_EQ(game->notice(), u"inviteReward"_qs);
    advance(1);
    EXPECT_FALSE(game->notice());

    send(ServerError{QStringLiteral("play_limit")});
    game->dismissNotice();
    EXPECT_FALSE(game->notice());
    EXPECT_EQ(clock.pending(), socketTimers);
    EXPECT_FALSE(game->fatalError());
}

TEST_F(OnlineSocialTest, FatalCodesReplaceTheTableUntilTheNextSnapshot) {
    // Seven codes replace the table with the error view, and the other three only show a notice.
    // Matching is case-sensitive, so NO_SEAT gives a plain notice.
    const std::vector<std::pair<QString, bool>> codes{
        {u"server_full"_qs, true},     {u"unauthorized"_qs, true},
        {u"connection"_qs, true},      {u"join_failed"_qs, true},
        {u"no_seat"_qs, true},         {u"spectate_unavailable"_qs, true},
        {u"spectate_seated"_qs, true}, {u"play_limit"_qs, false},
        {u"gift_self"_qs, false},      {u"NO_SEAT"_qs, false}};
    for (const auto& [code, fatal] : codes) {
        SCOPED_TRACE(code.toStdString());
        start();
        send(seatedAt(0));
        send(ServerError{code});
        EXPECT_EQ(game->fatalError().has_value(), fatal);
        EXPECT_EQ(game->notice().has_value(), !fatal);
        EXPECT_TRUE(game->snapshot());  // the table stays behind the error view
        // A fatal error outlasts the 4000 ms notice time, and only the next snapshot clears it.
        advance(5000);
        EXPECT_EQ(game->fatalError().has_value(), fatal);
        send(seatedAt(0));
        EXPECT_FALSE(game->fatalError());
    }
}

TEST_F(OnlineSocialTest, ASpectatorAsksAgainOnEveryReopeningAndSeesTheFinalResult) {
    start(QStringLiteral("t42"));
    const Json spectate = Json::parse(R"({"type":"spectate","tableId":"t42"})");
    EXPECT_EQ(table->commands(), std::vector<Json>{spectate});
    // Each drop followed by 2000 ms of waiting brings one reopening, and each reopening sends
    // spectate again, giving one plus two, three commands in all.
    for (int drop = 0; drop < 2; ++drop) {
        table->dropConnection();
        advance(2000);
    }
    EXPECT_EQ(table->commands(), (std::vector<Json>{spectate, spectate, spectate}));

    // The watcher count comes from the WatchersEvent and is then overwritten by the count carried
    // in the next snapshot.
    send(WatchersEvent{3});
    EXPECT_EQ(game->watchers(), 3);
    GameEvent trick = snapshotOf(QStringLiteral("playing"), -1);
    trick.bid = QStringLiteral("T");
    trick.trick = {{0, QStringLiteral("T7")},
                   {1, QStringLiteral("T8")},
                   {2, QStringLiteral("T9")},
                   {3, QStringLiteral("T10")}};
    trick.watchers = 5;
    send(trick);
    EXPECT_EQ(game->watchers(), 5);
    GameEvent final = snapshotOf(QStringLiteral("done"), -1);
    final.roundResult = RoundResultView{16, 0, QStringLiteral("ok")};
    final.matchOver = true;
    send(final);
    send(SpectateEndEvent{});  // the final snapshot still waits behind the trick
    // The spectate end arrived while the final snapshot was waiting, so no error view appears.
    // 3000 ms later the round result shows and play is not allowed.
    EXPECT_FALSE(game->fatalError());
    advance(3000);
    EXPECT_TRUE(game->roundResult());
    EXPECT_FALSE(game->allowed().play);

    game->stopSpectating();
    EXPECT_EQ(table->lastCommand(), Json::parse(R"({"type":"spectateStop"})"));
}

TEST_F(OnlineSocialTest, SpectatingEndsInTheErrorViewWhileTheMatchGoesOn) {
    start(QStringLiteral("t42"));
    send(snapshotOf(QStringLiteral("playing"), -1));
    send(SpectateEndEvent{});
    // With no final snapshot waiting, the end of spectating shows this error view at once.
    EXPECT_EQ(game->fatalError(), u"spectate_unavailable"_qs);
}

TEST_F(OnlineSocialTest, CommandsTurnViewSeatsIntoTheServersSeats) {
    start();
    send(seatedAt(3));
    // Runs one command and checks that exactly one new command went out with the given JSON dump
    // or, when expected is null, that none did.
    const auto sends = [&](const std::function<void()>& command, const char* expected) {
        const std::size_t before = table->commands().size();
        command();
        const std::vector<Json> commands = table->commands();
        if (!expected) {
            EXPECT_EQ(commands.size(), before);
            return;
        }
        ASSERT_EQ(commands.size(), before + 1) << expected;
        EXPECT_EQ(commands.back().dump(), expected);
    };
    // The viewer sits at seat 3. The whole-table target passes through unchanged, and view seats
    // map by absolute = (view + 3) mod 4: 1 → 0, 3 → 2, 2 → 1.
    sends([&] { game->sendGift(kGiftToWholeTable, u"rose"_qs); },
          R"({"type":"gift","seat":-1,"gift":"rose"})");
    sends([&] { game->sendGift(1, u"car"_qs); }, R"({"type":"gift","seat":0,"gift":"car"})");
    sends([&] { game->accuseFouja(3); }, R"({"type":"accuse","seat":2})");
    sends([&] { game->inviteToSeat(u"p9"_qs, 2); },
          R"({"type":"invite","playerId":"p9","seat":1})");
    sends([&] { game->playCard(*cardFromCode("H10")); }, R"({"type":"play","card":"H10"})");
    sends([&] { game->joinByCode(u"QX7"_qs); }, R"({"type":"join","code":"QX7"})");
    sends([&] { game->chat(u"luck"_qs); }, R"({"type":"chat","phrase":"luck"})");
    // Free text is trimmed before it is sent, and text that is only spaces sends nothing.
    sends([&] { game->chatText(u"  salut  "_qs); }, R"({"type":"chat","text":"salut"})");
    sends([&] { game->chatText(u"   "_qs); }, nullptr);
    // A seated viewer is not spectating, so stopSpectating sends nothing here.
    sends([&] { game->stopSpectating(); }, nullptr);
    sends([&] { game->startFoujaClaim(); }, R"({"type":"foujaClaim"})");
    GameEvent claimed = seatedAt(3);
    claimed.foujaClaimBy = 1;
    send(claimed);
    // Once the snapshot shows seat 1 claiming, a second claim is held back, but a cancel still
    // goes out.
    sends([&] { game->startFoujaClaim(); }, nullptr);
    sends([&] { game->cancelFoujaClaim(); }, R"({"type":"foujaCancel"})");

    // Free text is capped at 200 characters, never inside an emoji.
    game->chatText(QString(199, u'a') + u"😀"_qs + u"b"_qs);
    EXPECT_EQ(table->lastCommand()["text"].get<std::string>(), std::string(199, 'a'));
}

// Counts the play commands among everything the table has received, so the total grows across the
// whole test.
int playsIn(const ScriptedTable& table) {
    int count = 0;
    for (const Json& command : table.commands()) count += command["type"] == "play" ? 1 : 0;
    return count;
}

// One tap, one play: on a slow or frozen connection more taps send nothing until the server
// answers (a snapshot, a refusal) or the play is known lost.
TEST_F(OnlineSocialTest, AfterAPlayTheHandWaitsForTheServersAnswer) {
    start();
    send(seatedAt(0));
    const auto plays = [&] { return playsIn(*table); };
    const Card card = *cardFromCode("H10");
    const int before = notifications;
    for (int tap = 0; tap < 3; ++tap) game->playCard(card);
    EXPECT_EQ(plays(), 1);
    // The page is told, so that the hand shows the card on its way.
    EXPECT_EQ(game->pendingPlay(), card);
    EXPECT_GT(notifications, before);
    // A snapshot counts as the server's answer: it clears the pending card and frees the hand for
    // one more play.
    send(seatedAt(0));
    EXPECT_FALSE(game->pendingPlay());
    game->playCard(card);
    EXPECT_EQ(plays(), 2);
    // A refusal also clears the pending card. Of the next two taps only the first goes out, which
    // makes three plays.
    send(ServerError{QStringLiteral("play_notNow")});
    EXPECT_FALSE(game->pendingPlay());
    game->playCard(card);
    game->playCard(card);
    EXPECT_EQ(plays(), 3);
    // A play while the connection is down never leaves: once up again, the hand is free.
    send(seatedAt(0));
    // A play made while the connection is down is held as pending but is never sent. After the
    // retry delay and the server's greeting the pending card is dropped, and the next tap sends
    // the fourth play.
    table->dropConnection();
    game->playCard(card);
    EXPECT_EQ(game->pendingPlay(), card);
    advance(LiveTableClient::kDefaultRetryMs);
    table->greet();
    EXPECT_FALSE(game->pendingPlay());
    game->playCard(card);
    EXPECT_EQ(plays(), 4);
}

// A play that went out before its connection was given up may have been applied: the card stays
// on its way, and the hand takes no other, until the state after the reconnection says where
// the card is.
TEST_F(OnlineSocialTest, APlayThatWentOutWaitsThroughALostConnectionForTheStateAfterIt) {
    const Card played = *cardFromCode("H10");
    const Card other = *cardFromCode("SA");
    // In both cases the viewer holds two cards on their own turn. In one case the state after the
    // reconnection shows the card taken from the hand and placed in the trick; in the other it
    // shows the same turn as before the play.
    GameEvent turn = seatedAt(0);
    turn.myHand = {QStringLiteral("H10"), QStringLiteral("SA")};
    turn.handCounts = {2, 2, 2, 2};
    turn.bid = QStringLiteral("H");
    turn.bidderSeat = 0;
    turn.yourTurn = true;
    turn.legalCards = turn.myHand;
    GameEvent applied = turn;
    applied.myHand = {QStringLiteral("SA")};
    applied.handCounts = {1, 2, 2, 2};
    applied.trick = {{0, QStringLiteral("H10")}};
    applied.turn = 1;
    applied.yourTurn = false;
    applied.legalCards = {};
    const struct {
        const char* name;
        GameEvent after;
        bool stillInHand;
    } cases[] = {{"the server applied it", applied, false},
                 {"the server never read it", turn, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        table->greet();
        send(turn);
        game->playCard(played);
        table->freeze();
        // With the table frozen, a silence of kSilenceLimitMs puts the game into reconnecting. The
        // play had already gone out, so it stays pending.
        advance(LiveTableClient::kSilenceLimitMs);
        ASSERT_TRUE(game->reconnecting());
        EXPECT_EQ(game->pendingPlay(), played);
        game->playCard(other);
        advance(LiveTableClient::kDefaultRetryMs);
        game->playCard(other);
        // The greeting ends the reconnection, but unlike a play made while the connection was
        // down, this pending card survives it. Taps on the other card still send nothing.
        table->greet();
        EXPECT_FALSE(game->reconnecting());
        EXPECT_EQ(game->pendingPlay(), played);
        game->playCard(other);
        EXPECT_EQ(playsIn(*table), 1);

        // The first state after the reconnection clears the pending card, and the view follows
        // that state: the card is either in the trick at seat 0, or still in the hand with the
        // turn still the viewer's.
        send(c.after);
        EXPECT_FALSE(game->pendingPlay());
        const TableView view = *game->tableView();
        EXPECT_EQ(std::ranges::count(view.myHand, played), c.stillInHand ? 1 : 0);
        const auto inTrick = std::ranges::count_if(
            view.trick, [&](const PlayedCard& p) { return p.card == played && p.seat == 0; });
        EXPECT_EQ(inTrick, c.stillInHand ? 0 : 1);
        EXPECT_EQ(view.yourTurn, c.stillInHand);
        if (c.stillInHand) {
            game->playCard(played);
            EXPECT_EQ(playsIn(*table), 2);
        }
    }
}

TEST_F(OnlineSocialTest, AnAcceptedInvitationJoinsItsSeat) {
    start();
    // The invitation carries a code and an absolute seat, and accepting it sends a join with both.
    send(InviteEvent{QStringLiteral("Amal"), QString(), QStringLiteral("K2"), 2});
    ASSERT_TRUE(game->pendingInvite());
    game->acceptInvite();
    EXPECT_FALSE(game->pendingInvite());
    EXPECT_EQ(table->lastCommand().dump(), R"({"type":"join","code":"K2","seat":2})");
    const std::size_t sent = table->commands().size();
    // With the invitation already taken, a second accept sends nothing.
    game->acceptInvite();
    EXPECT_EQ(table->commands().size(), sent);
    send(InviteEvent{QStringLiteral("Amal"), QString(), QStringLiteral("K3"), 1});
    game->dismissInvite();
    EXPECT_FALSE(game->pendingInvite());
}

}  // namespace
}  // namespace vorlen::test
