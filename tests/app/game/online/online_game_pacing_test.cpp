// Pacing, seats, resets and the failures of snapshot intake.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "app/game/bid_texts.h"
#include "app/l10n/app_localizations.h"
#include "tests/support/log_capture.h"
#include "tests/support/online_game_fixture.h"

namespace vorlen::test {
namespace {

using OnlinePacingTest = OnlineGameTest;

// A trick of four cards led by seat 0 under a coeur contract.
GameEvent fullTrick() {
    // Seat 0 leads a spade and seat 2 plays H7, the trump of this contract.
    GameEvent s = snapshotOf(QStringLiteral("playing"));
    s.bid = QStringLiteral("H");
    s.trick = {{0, QStringLiteral("S7")},
               {1, QStringLiteral("SA")},
               {2, QStringLiteral("H7")},
               {3, QStringLiteral("S10")}};
    return s;
}

TEST_F(OnlinePacingTest, RoundResultHoldsTheQueueAndOnlyAMatchEndSkipsTheHold) {
    for (const bool matchOver : {false, true}) {
        SCOPED_TRACE(matchOver);
        sounds.clear();
        start();
        send(snapshotOf(QStringLiteral("playing")));
        GameEvent result = snapshotOf(QStringLiteral("done"));
        result.roundResult = RoundResultView{16, 0, QStringLiteral("ok")};
        result.matchOver = matchOver;
        send(result);
        GameEvent next = snapshotOf(QStringLiteral("bidding"));
        send(next);
        const qint64 from = clock.nowMs();
        // After a round result the next snapshot waits 3320 ms; when the match is over it waits
        // only 320 ms.
        const qint64 hold = matchOver ? 320 : 3320;
        advance(hold - 1);
        EXPECT_EQ(game->tableView()->phase, GamePhase::done);
        advance(1);
        EXPECT_EQ(game->tableView()->phase, GamePhase::dealing);  // the next deal
        // The round end or win sound plays as soon as the result arrives.
        EXPECT_EQ(sounds.front(), (Sound{from, matchOver ? GameSound::win : GameSound::roundEnd}));
        game->dispose();
    }
}

TEST_F(OnlinePacingTest, SeesTheTableFromTheViewersSeat) {
    start();
    GameEvent s = fullTrick();
    // Viewed from seat 2, an absolute seat a becomes (a - 2) & 3: the bidder at 0 becomes 2 and
    // the dealer at 3 becomes 1.
    s.seat = 2;
    s.dealerSeat = 3;
    s.bidderSeat = 0;
    // The claimant is the viewer itself, so the view shows it at seat 0 as the viewer's own claim
    // and offers no accusation.
    s.foujaClaimBy = 2;
    // The counts are rotated by the same rule: {1, 2, 3, 4} becomes {3, 4, 1, 2}.
    s.handCounts = {1, 2, 3, 4};
    s.revealedHands = QList<QList<QString>>{{QStringLiteral("T7")}, {}, {}, {}};
    send(s);
    TableView view = *game->tableView();
    EXPECT_EQ(view.bidderSeat, 2);
    EXPECT_EQ(view.dealerSeat, 1);
    EXPECT_EQ(view.trick[0].seat, 2);
    EXPECT_EQ(view.trick[3].seat, 1);
    EXPECT_EQ(view.handCounts, (std::array<int, 4>{3, 4, 1, 2}));
    EXPECT_EQ((*view.revealedHands)[2], std::vector<Card>{*cardFromCode("T7")});
    EXPECT_TRUE(view.myFoujaClaim);
    EXPECT_EQ(view.foujaClaimBy, 0);
    EXPECT_FALSE(view.canAccuseFouja);

    // A spectator sees absolute seats and never has a claim of its own.
    s.seat = -1;
    s.foujaClaimBy = 0;
    // With seat -1 nothing is rotated, and a claim at seat 0 is not the viewer's.
    send(s);
    view = *game->tableView();
    EXPECT_EQ(view.bidderSeat, 0);
    EXPECT_EQ(view.trick[3].seat, 3);
    EXPECT_FALSE(view.myFoujaClaim);
}

TEST_F(OnlinePacingTest, BidBubblesNameTheSeatThatHadTheTurn) {
    useFrench();
    struct Case {
        const char* name;
        std::optional<QString> contractBefore;
        std::optional<QString> contractAfter;
        std::optional<int> bidderAfter;
        bool akwinsAfter;
        BidAction action;
        QString label;
    };
    // The labels are the French texts set by useFrench; an akwins bubble's label depends on the
    // contract it was made on.
    const std::vector<Case> cases{
        {"pass", std::nullopt, std::nullopt, std::nullopt, false, BidAction::pass(), u"Passe"_qs},
        {"bid", u"T"_qs, u"S"_qs, 3, false, BidAction::make(Bid::ofSuit(Suit::pique)), u"Pique"_qs},
        {"akwins on a suit", u"H"_qs, u"H"_qs, 0, true, BidAction::akwins(), u"Coinche 32"_qs},
        {"akwins on sans", u"N"_qs, u"N"_qs, 0, true, BidAction::akwins(), u"Coinche 52"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        GameEvent before = snapshotOf(QStringLiteral("bidding"), 2);
        before.turn = 3;
        before.bid = c.contractBefore;
        // A bidder is set only when there is a contract.
        before.bidderSeat = c.contractBefore ? std::optional(0) : std::nullopt;
        send(before);
        advance(1000);
        GameEvent after = before;
        // The turn moving from 3 to 0 makes seat 3 the one that bid; its bubble shows the action
        // read off the change in contract and akwins.
        after.turn = 0;
        after.bid = c.contractAfter;
        after.bidderSeat = c.bidderAfter;
        after.akwins = c.akwinsAfter;
        send(after);
        const auto bubble = game->tableView()->seatBids[1];  // absolute 3 seen from seat 2
        ASSERT_TRUE(bubble);
        EXPECT_EQ(bubble->action, c.action);
        EXPECT_EQ(bidLabel(AppText::current(), *bubble), c.label);
        game->dispose();
    }
}

TEST_F(OnlinePacingTest, ALobbyEventOrNewMatchAbandonsTheSnapshotBeingPaced) {
    for (const bool byLobby : {true, false}) {
        SCOPED_TRACE(byLobby ? "lobby event" : "newMatch");
        sounds.clear();
        start();
        send(fullTrick());
        GameEvent cleared = fullTrick();
        cleared.trick.clear();
        send(cleared);  // waits 1300 ms with the full trick shown
        // The rating arrives while the cleared snapshot is still held.
        send(RatingEvent{1200, -9});
        // 600 ms into the 1300 ms hold.
        advance(600);
        if (byLobby)
            send(LobbyEvent{QStringLiteral("ABCD")});
        else
            game->newMatch();
        // The queued snapshot and the one shown are both dropped at once, and the later 5000 ms
        // bring none back.
        EXPECT_FALSE(game->snapshot());
        advance(5000);
        EXPECT_FALSE(game->snapshot());
        EXPECT_FALSE(game->tableView());
        // The abandoned queue plays no sound.
        EXPECT_TRUE(sounds.empty());
        EXPECT_EQ(game->lobby().has_value(), byLobby);
        EXPECT_EQ(game->rating().has_value(), !byLobby);  // newMatch keeps the last rating

        // The first snapshot after it deals anew.
        send(snapshotOf(QStringLiteral("bidding")));
        EXPECT_EQ(game->tableView()->phase, GamePhase::dealing);
        game->dispose();
    }
}

// A snapshot the table cannot show, by an unknown code or by numbers outside the game, is
// dropped with a debug line; the snapshots behind it still show.
TEST_F(OnlinePacingTest, ASnapshotTheTableCannotShowIsDroppedAndTheNextOneShows) {
    using Spoil = std::function<void(GameEvent&)>;
    // n copies of one card code.
    const auto cards = [](int n, const char* code = "SA") {
        return QList<QString>(n, QString::fromLatin1(code));
    };
    constexpr int kMin = std::numeric_limits<int>::min();
    const std::vector<std::pair<const char*, Spoil>> spoilers{
        {"hand code", [](GameEvent& s) { s.myHand = {QStringLiteral("X9")}; }},
        {"trick code",
         [](GameEvent& s) {
             s.trick = {{1, QStringLiteral("H11")}};
         }},
        {"legal code", [](GameEvent& s) { s.legalCards = {QStringLiteral("h7")}; }},
        {"revealed code",
         [](GameEvent& s) {
             s.revealedHands = QList<QList<QString>>{{}, {QStringLiteral("")}};
         }},
        {"contract", [](GameEvent& s) { s.bid = QStringLiteral("Z"); }},
        {"33 cards in hand", [&](GameEvent& s) { s.myHand = cards(33); }},
        {"9 cards in hand", [&](GameEvent& s) { s.myHand = cards(9, "H7"); }},
        {"9 legal cards", [&](GameEvent& s) { s.legalCards = cards(9, "H7"); }},
        {"5 cards in the trick",
         [](GameEvent& s) {
             s.trick = QList<TrickCard>(5, {0, QStringLiteral("H7")});
         }},
        {"a trick seat",
         [](GameEvent& s) {
             s.trick = {{kMin, QStringLiteral("H7")}};
         }},
        {"a shown hand of 9", [&](GameEvent& s) { s.revealedHands = {{cards(9, "H7")}}; }},
        {"5 shown hands", [](GameEvent& s) { s.revealedHands = QList<QList<QString>>(5); }},
        {"a count of 100000",
         [](GameEvent& s) {
             s.handCounts = {8, 100'000, 8, 8};
         }},
        {"a count of 2^31-1",
         [](GameEvent& s) {
             s.handCounts = {std::numeric_limits<int>::max(), 8, 8, 8};
         }},
        {"a negative count",
         [](GameEvent& s) {
             s.handCounts = {8, -1, 8, 8};
         }},
        {"5 counts",
         [](GameEvent& s) {
             s.handCounts = {8, 8, 8, 8, 8};
         }},
        {"the viewer's seat", [](GameEvent& s) { s.seat = 4; }},
        {"the dealer", [](GameEvent& s) { s.dealerSeat = kMin; }},
        {"the turn", [](GameEvent& s) { s.turn = 4; }},
        {"the bidder", [](GameEvent& s) { s.bidderSeat = -1; }},
        {"the claimant", [](GameEvent& s) { s.foujaClaimBy = 9; }},
        {"a player's seat", [](GameEvent& s) { s.players = {SeatIdentity{.seat = 7}}; }},
        {"5 players", [](GameEvent& s) { s.players = QList<SeatIdentity>(5); }},
    };
    for (const auto& [name, spoil] : spoilers) {
        SCOPED_TRACE(name);
        start();
        LogCapture log;
        // The full trick first, so that the spoiled snapshot behind it is held in the queue.
        send(fullTrick());
        GameEvent cleared = fullTrick();
        cleared.trick.clear();
        // Only the middle snapshot is spoiled.
        spoil(cleared);
        send(cleared);
        GameEvent good = fullTrick();
        good.trick.resize(1);
        good.usScore = 7;
        send(good);
        advance(2000);
        // 2000 ms later the good snapshot is shown, so the spoiled one neither stalled the queue
        // nor reached the table.
        EXPECT_EQ(game->tableView()->usScore, 7);
        EXPECT_EQ(game->tableView()->trick.size(), 1U);
        EXPECT_TRUE(log.lines().join('\n').contains(QStringLiteral("snapshot dropped")));
        game->dispose();
    }
}

// A spectator's seat is -1 and a seat of nobody any negative number: neither is out of bounds.
TEST_F(OnlinePacingTest, ANegativeViewerSeatIsShown) {
    for (const int seat : {-1, -7, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(seat);
        start();
        send(snapshotOf(QStringLiteral("playing"), seat));
        EXPECT_TRUE(game->tableView());
        game->dispose();
    }
}

// A flood of snapshots cannot leave the table ever further behind: past a round's worth waiting,
// the newest shows at once and the pacing starts again from it.
TEST_F(OnlinePacingTest, AFloodOfSnapshotsSkipsToTheNewest) {
    start();
    LogCapture log;
    constexpr int kFlood = 10'000;
    for (int i = 1; i <= kFlood; ++i) {
        // Every other one puts a card on the table, which holds the queue 450 ms.
        GameEvent s = snapshotOf(QStringLiteral("playing"));
        // With a 450 ms hold on 5000 of the snapshots, full pacing would take 2,250,000 ms, far
        // beyond the 60 s allowed here.
        if (i % 2 == 1) s.trick = {{1, QStringLiteral("H7")}};
        s.usScore = i;
        send(s);
    }
    advance(60'000);
    // The newest snapshot is shown, and the log says the queue fell behind.
    EXPECT_EQ(game->tableView()->usScore, kFlood);
    EXPECT_TRUE(log.lines().join('\n').contains(QStringLiteral("fell behind")));

    // A few snapshots at once are still paced one after another.
    const int shownBefore = notifications;
    for (int i = 1; i <= 4; ++i) {
        GameEvent s = snapshotOf(QStringLiteral("playing"));
        if (i % 2 == 1) s.trick = {{1, QStringLiteral("H7")}};
        s.usScore = kFlood + i;
        send(s);
    }
    // Trace: the first snapshot shows at once and holds 450 ms; then the second, which has no
    // card, and the third show together and the third holds; the fourth shows after 900 ms.
    EXPECT_EQ(game->tableView()->usScore, kFlood + 1);
    advance(450);
    EXPECT_EQ(game->tableView()->usScore, kFlood + 3);
    advance(450);
    EXPECT_EQ(game->tableView()->usScore, kFlood + 4);
    EXPECT_GT(notifications, shownBefore);
}

TEST_F(OnlinePacingTest, ReportsTheReconnectingStatus) {
    start();
    EXPECT_FALSE(game->reconnecting());
    // Losing the connection sets the status, and the next greeting clears it.
    table->dropConnection();
    EXPECT_TRUE(game->reconnecting());
    advance(2000);
    table->greet();
    EXPECT_FALSE(game->reconnecting());
}

TEST_F(OnlinePacingTest, NothingIsNotifiedOrPlayedAfterDispose) {
    start();
    send(snapshotOf(QStringLiteral("bidding")));
    send(ReactionEvent{1, QStringLiteral("👏")});
    game->dispose();
    const int before = notifications;
    advance(10'000);
    send(snapshotOf(QStringLiteral("playing")));
    EXPECT_EQ(notifications, before);
    EXPECT_TRUE(sounds.empty());
    // dispose leaves no timer of the controller pending, so later time and snapshots produce no
    // notifications and no sounds.
    EXPECT_EQ(clock.pending(), 0);
}

}  // namespace
}  // namespace vorlen::test
