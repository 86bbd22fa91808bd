/*
 * Tests how the offline game controller ends a round and what comes after it. Each test starts a
 * seeded match through the fixture and drives the virtual clock with runUntil until a round is
 * done. It then checks the round result, the developer log lines, the sounds and the match
 * summary. A round end that leaves the match open deals again exactly 3000 ms later with the next
 * dealer; a decided match stays done until newMatch. An accuseFouja, made by the user or by the
 * computer players after a revoke, ends the round at once and reveals every hand.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>

#include "app/game/match_winner.h"
#include "app/game/offline/offline_game_controller.h"
#include "scoring.h"
#include "tests/support/offline_game_controller_fixture.h"

namespace vorlen::test {
namespace {

// roundLines counts the log lines that start with "ROUND ", one per deal, so a test can tell
// whether the controller dealt again or ignored a call.
class OfflineGameControllerRoundEnd : public OfflineGameControllerTest {
protected:
    // Dereferences view.bid, so call it only once a contract exists; the value depends on akwins
    // as well as on the bid.
    int roundValueNow() const {
        const TableView view = game->tableView();
        return roundValue(*view.bid, view.akwins);
    }
    bool done() const { return game->phase() == GamePhase::done; }
    int roundLines() const {
        return static_cast<int>(
            std::count_if(log.lines().begin(), log.lines().end(),
                          [](const QString& l) { return l.startsWith("ROUND "); }));
    }
};

// The pattern is anchored at both ends, so a line with extra text before or after it does not
// match.
bool matches(const QString& line, const char* pattern) {
    return QRegularExpression(QString("^") + pattern + "$").match(line).hasMatch();
}

TEST_F(OfflineGameControllerRoundEnd, RoundEndShowsTheResultAndDealsAgainAfterThreeSeconds) {
    start(0);
    // The phase check stops the run at the first round end of seed 0.
    ASSERT_TRUE(runUntil([&] { return done(); }, 3'600'000, 1));
    const RoundResult result = *game->roundResult();
    // The first line is the deal, index 1 the end of the bidding and index 2 the round end line.
    ASSERT_EQ(log.lines().size(), 3);
    EXPECT_TRUE(matches(log.lines()[1], "BID DONE bid=[TCHSNA] bidder=[0-3] akwins=(true|false)"))
        << log.lines()[1].toStdString();
    const QString scored = log.lines()[2];
    // Only a SCORE line has this format; the other round ends (WHITE, FOUJA and the void akwins
    // round in the tests below) write other lines.
    if (scored.startsWith("SCORE")) {
        EXPECT_TRUE(
            matches(scored, "SCORE us=\\d+ them=\\d+ reason=(ok|chute|akwins) totals=\\d+/\\d+"))
            << scored.toStdString();
        // This is the first round, so the totals are just us and them: for example us=10 them=6
        // gives totals=10/6.
        EXPECT_EQ(scored, QString("SCORE us=%1 them=%2 reason=%3 totals=%1/%2")
                              .arg(result.us)
                              .arg(result.them)
                              .arg(QString::fromStdString(result.reason)));
        EXPECT_EQ(result.us + result.them, result.value);
    }
    // The sound is stamped at the current clock time, the moment the round ended.
    EXPECT_EQ(sounds.back(), (Sound{clock.nowMs(), GameSound::roundEnd}));
    EXPECT_FALSE(result.matchWinner.has_value());
    EXPECT_FALSE(game->matchSummary().has_value());

    // Still done after 2999 ms and dealing after the next millisecond, which pins the follow-up to
    // exactly 3000 ms.
    clock.advance(2999);
    EXPECT_TRUE(done());
    clock.advance(1);
    EXPECT_EQ(game->phase(), GamePhase::dealing);
    EXPECT_EQ(log.lines().back(), "ROUND seed=0 dealer=0");
    EXPECT_FALSE(game->roundResult().has_value());
    // The totals of the finished round carry over as the next round's table scores.
    EXPECT_EQ(game->tableView().usScore, result.usTotal);
    EXPECT_EQ(game->tableView().themScore, result.themTotal);
}

TEST_F(OfflineGameControllerRoundEnd, DecidedMatchWaitsForNewMatch) {
    start(1);
    // Plays seed 1 until a round result carries a match winner.
    ASSERT_TRUE(runToMatchEnd());
    const RoundResult result = *game->roundResult();
    ASSERT_TRUE(winningTeam(result.matchWinner).has_value());
    EXPECT_EQ(sounds.back().sound, GameSound::win);
    const MatchSummaryView summary = *game->matchSummary();
    // Offline, the user sits at seat 0.
    EXPECT_EQ(summary.mySeat, 0);
    EXPECT_EQ(summary.insights.winnerTeam, *winningTeam(result.matchWinner));
    ASSERT_EQ(summary.names.size(), 4u);
    EXPECT_EQ(summary.names[0], QString("أنت"));
    // Seats outside 0..3, both above and below, fall back to one fixed name.
    EXPECT_EQ(summary.nameOf(1), game->seatPlayers()[1].displayName);
    EXPECT_EQ(summary.nameOf(4), QString("لاعب"));
    EXPECT_EQ(summary.nameOf(-1), QString("لاعب"));

    // Even a full minute after a decided match, no new ROUND line appears.
    const int rounds = roundLines();
    const int dealer = game->tableView().dealerSeat;
    clock.advance(60'000);
    EXPECT_TRUE(done());
    EXPECT_EQ(roundLines(), rounds);
    const int seen = notifications;
    game->newRound();
    // newRound on a decided match is ignored without a notification.
    EXPECT_EQ(notifications, seen);
    EXPECT_TRUE(done());

    game->newMatch();
    EXPECT_EQ(game->phase(), GamePhase::dealing);
    EXPECT_FALSE(game->matchSummary().has_value());
    const TableView view = game->tableView();
    EXPECT_EQ(view.usScore, 0);
    EXPECT_EQ(view.themScore, 0);
    // The dealer moves one seat on, wrapping with & 3: dealer 3 becomes 0.
    EXPECT_EQ(view.dealerSeat, (dealer + 1) & 3);
    // The new match keeps the seed it was started with.
    EXPECT_EQ(log.lines().back(), QString("ROUND seed=1 dealer=%1").arg((dealer + 1) & 3));
    game->newMatch();  // a running round ignores it
    // Only the deal made by the first newMatch is counted.
    EXPECT_EQ(roundLines(), rounds + 1);
}

TEST_F(OfflineGameControllerRoundEnd, NewMatchOrRoundBetweenRoundsOwnsTheNextRound) {
    start(0);
    game->newMatch();
    game->newRound();
    // Neither call deals while the first round is still running.
    EXPECT_EQ(roundLines(), 1);  // a running round ignores both

    ASSERT_TRUE(runUntil([&] { return done(); }, 3'600'000, 1));
    clock.advance(1000);
    // 1000 ms into the 3000 ms wait, newMatch deals at once and resets the scores.
    game->newMatch();
    EXPECT_EQ(roundLines(), 2);
    EXPECT_EQ(game->tableView().usScore, 0);
    // The old round's three-second follow-up must not deal once more.
    clock.advance(2500);
    // 3500 ms after the round end, past the old 3000 ms mark, there is still no extra deal, so
    // newMatch cancelled that follow-up.
    EXPECT_EQ(roundLines(), 2);
    // newMatch moved the dealer on by one seat, just as the follow-up would have.
    EXPECT_EQ(game->tableView().dealerSeat, 0);

    ASSERT_TRUE(runUntil([&] { return done(); }, 3'600'000, 1));
    clock.advance(500);
    // newRound during the wait also deals at once, with the dealer one seat further on.
    game->newRound();
    EXPECT_EQ(roundLines(), 3);
    EXPECT_EQ(game->tableView().dealerSeat, 1);
    clock.advance(3000);
    // The cancelled follow-up does not deal a fourth round.
    EXPECT_EQ(roundLines(), 3);
}

TEST_F(OfflineGameControllerRoundEnd, UserAccusesAnOpponentWhoNeverRevoked) {
    start(0);
    ASSERT_TRUE(runUntil([&] { return userToPlay(); }));
    ASSERT_TRUE(game->tableView().trick.empty());  // nobody has played a card yet
    const int value = roundValueNow();
    const int seen = notifications;
    // Seat 0 is the user, so this call is ignored as well.
    game->accuseFouja(2);  // the partner cannot be accused
    game->accuseFouja(0);
    // Neither rejected accusation notifies.
    EXPECT_EQ(notifications, seen);

    // Seat 1 has not revoked, so the accusation is unproven: the accused team scores twice the
    // round value; with a value of 16, them=32, value=32 and us=0.
    game->accuseFouja(1);
    EXPECT_TRUE(done());
    EXPECT_EQ(*game->roundResult(),
              (RoundResult{0, 2 * value, 2 * value, "fouja", 0, 2 * value, false, std::nullopt}));
    const TableView view = game->tableView();
    ASSERT_TRUE(view.revealedHands.has_value());
    // Seed 0's first deal, each hand in the order its cards arrived.
    const char* const dealt[4][8] = {{"C8", "SJ", "SA", "H9", "TQ", "CA", "H8", "CQ"},
                                     {"HJ", "T10", "S10", "TJ", "C10", "CJ", "S9", "SK"},
                                     {"T8", "HQ", "T9", "S8", "T7", "H7", "C9", "H10"},
                                     {"CK", "HK", "TK", "SQ", "HA", "S7", "C7", "TA"}};
    // All four hands, eight cards each, are revealed in the order they were dealt.
    for (int seat = 0; seat < 4; ++seat) {
        ASSERT_EQ((*view.revealedHands)[seat].size(), 8u);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ((*view.revealedHands)[seat][i].code(), dealt[seat][i]) << seat << " " << i;
    }
    // Once the round is over, no further accusation is offered.
    EXPECT_FALSE(view.canAccuseFouja);
    EXPECT_EQ(log.lines().back(),
              QString("FOUJA accused=1 proven=false us=0 them=%1").arg(2 * value));
    EXPECT_EQ(sounds.back().sound, GameSound::roundEnd);
    clock.advance(3000);
    // An accusation round end also deals again after 3000 ms.
    EXPECT_EQ(game->phase(), GamePhase::dealing);
}

// Seeds whose idle matches reach the rarer round ends (found with the match_sim tool).
TEST_F(OfflineGameControllerRoundEnd, SeededRoundEnds) {
    // A seed, the log line its idle match reaches, and the result and decision expected at that
    // round end.
    struct Case {
        std::uint32_t seed;
        const char* line;  // the developer log line of the round end
        // Empty for the void round, whose result depends on the table at that moment and is built
        // from the view below.
        std::optional<RoundResult> result;
        bool decided;
    };
    const Case cases[] = {
        // The same team's second white round in a row decides the match below 100.
        {290, "WHITE team=0 value=26 decides=true streak=[2, 0] totals=71/41",
         RoundResult{26, 0, 26, "white", 71, 41, false, MatchWinner::team0}, true},
        // A white round under akwins decides at once.
        {101, "WHITE team=0 value=52 decides=true streak=[1, 0] totals=52/0",
         RoundResult{52, 0, 52, "white", 52, 0, false, MatchWinner::team0}, true},
        // Equal totals at the target: one more round decides.
        {22, "SCORE us=8 them=8 reason=ok totals=101/101",
         RoundResult{8, 8, 16, "ok", 101, 101, false, MatchWinner::tiebreak}, false},
        // Akwins on equal units: a void round.
        {1018, "OPEN_RULE_AKWINS_TIE seed=1018", std::nullopt, false},
    };
    // Each case clears sounds and log and starts its own match, so sounds.back() and the log
    // search see only that case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        sounds.clear();
        log.clear();
        start(c.seed);
        // Waits for the exact round end line; these round ends are rare, so up to a whole virtual
        // day may pass.
        ASSERT_TRUE(
            runUntil([&] { return log.lines().contains(c.line); }, 24LL * 3600 * 1000, 100));
        ASSERT_TRUE(done());
        const RoundResult result = *game->roundResult();
        if (c.result) {
            EXPECT_EQ(result, *c.result);
        } else {
            const TableView view = game->tableView();
            // A void round scores nothing for either team, keeps the totals as they were and sets
            // the flag that only this case expects.
            EXPECT_EQ(result, (RoundResult{0, 0, roundValue(*view.bid, true), "akwins",
                                           view.usScore, view.themScore, true, std::nullopt}));
            EXPECT_TRUE(view.akwins);
        }
        EXPECT_EQ(game->matchSummary().has_value(), c.decided);
        // A deciding round end plays the win sound instead of the round end sound.
        EXPECT_EQ(sounds.back().sound, c.decided ? GameSound::win : GameSound::roundEnd);
        const int dealer = game->tableView().dealerSeat;
        clock.advance(3000);
        // After 3000 ms a decided match is still done; an open one deals with the next dealer.
        EXPECT_EQ(game->phase(), c.decided ? GamePhase::done : GamePhase::dealing);
        if (!c.decided) {
            EXPECT_EQ(log.lines().back(),
                      QString("ROUND seed=%1 dealer=%2").arg(c.seed).arg((dealer + 1) & 3));
            EXPECT_EQ(game->tableView().usScore, result.usTotal);
        }
        // Drops this case's controller before the next case starts another.
        game.reset();
    }
}

// Accuses an opponent as soon as it plays a suit it failed to follow earlier in the round.
TEST_F(OfflineGameControllerRoundEnd, ProvenAccusationScoresDoubleForTheUsersTeam) {
    start(7);
    // For each seat, a bit mask of the suits it failed to follow, indexed by 1 << suit.
    std::array<std::uint8_t, 4> shownOut{};
    // The trick as last observed, so that cards already counted are not counted twice.
    Trick seen;
    bool accused = false;
    ASSERT_TRUE(runUntil(
        [&] {
            // A decided match would stop play, so a new one is started and the search goes on.
            if (game->matchSummary()) game->newMatch();
            const TableView view = game->tableView();
            // Revokes from an earlier round prove nothing in this one.
            if (view.phase == GamePhase::dealing) shownOut = {};
            if (view.phase != GamePhase::playing) return false;
            // Tricks with the same first card are the same trick, so only the cards added since
            // the last look are scanned.
            const bool sameTrick =
                !view.trick.empty() && !seen.empty() && view.trick.front() == seen.front();
            for (std::size_t i = sameTrick ? seen.size() : 0; i < view.trick.size(); ++i) {
                const PlayedCard played = view.trick[i];
                const Suit lead = view.trick.front().card.suit;
                const auto bit = static_cast<std::uint8_t>(1 << static_cast<int>(played.card.suit));
                // Odd seats are the user's opponents; playing a suit that seat showed out of
                // earlier proves a revoke.
                if (played.seat % 2 == 1 && (shownOut[played.seat] & bit)) {
                    const int value = roundValueNow();
                    const int before = game->tableView().usScore;
                    game->accuseFouja(played.seat);
                    // A proven accusation gives the user's team twice the round value and the
                    // other team nothing.
                    EXPECT_EQ(game->roundResult()->us, 2 * value);
                    EXPECT_EQ(game->roundResult()->them, 0);
                    EXPECT_EQ(game->roundResult()->usTotal, before + 2 * value);
                    EXPECT_EQ(log.lines().back(),
                              QString("FOUJA accused=%1 proven=true us=%2 them=0")
                                  .arg(played.seat)
                                  .arg(2 * value));
                    accused = true;
                    return true;
                }
                // The void is recorded only after the check, so the card that shows it cannot
                // prove it.
                if (played.card.suit != lead)
                    shownOut[played.seat] |= static_cast<std::uint8_t>(1 << static_cast<int>(lead));
            }
            seen = view.trick;
            return false;
        },
        48LL * 3600 * 1000, 50));
    EXPECT_TRUE(accused);
}

// The user revokes, then plays the suit it did not follow: one draw of the match generator
// decides whether the computer players accuse, 1.3 s later, for a single round value.
TEST_F(OfflineGameControllerRoundEnd, ComputerAccusationDrawsOncePerTrigger) {
    start(11);
    // Suits the user refused to follow in this round, as one bit mask.
    std::uint8_t shownOut = 0;
    int accusations = 0;
    int spared = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            // Stops once both outcomes of the draw have been seen.
            if (accusations > 0 && spared > 0) return true;
            if (game->matchSummary()) game->newMatch();
            if (game->phase() == GamePhase::dealing) shownOut = 0;
            if (!userToPlay()) return false;
            const TableView view = game->tableView();
            const auto bitOf = [](Suit s) {
                return static_cast<std::uint8_t>(1 << static_cast<int>(s));
            };
            // Any card in a suit the user refused earlier proves the revoke when it is played.
            const auto proving = std::find_if(view.myHand.begin(), view.myHand.end(),
                                              [&](Card c) { return shownOut & bitOf(c.suit); });
            if (proving != view.myHand.end()) {
                // A copy of the match generator, advanced once here, predicts both the draw and
                // the generator state after the play.
                Lcg expected = game->matchGenerator();
                const double draw = expected.next();
                const int value = roundValueNow();
                const int them = view.themScore;
                game->playCard(*proving);
                // Playing the proving card takes exactly one draw, no more.
                EXPECT_EQ(game->matchGenerator().state, expected.state);
                shownOut = 0;  // one proof per revoke is enough for this test
                // The computer players react only after 1300 ms.
                clock.advance(1299);
                EXPECT_EQ(game->phase(), GamePhase::playing);
                clock.advance(1);
                // A draw below 0.5 accuses; above that, the user is spared.
                if (draw < 0.5) {
                    ++accusations;
                    EXPECT_TRUE(done());
                    // The computer players' accusation gives them one round value, not two.
                    EXPECT_EQ(*game->roundResult(),
                              (RoundResult{0, value, value, "fouja", view.usScore, them + value,
                                           false, matchWinnerOf(view.usScore, them + value)}));
                    EXPECT_EQ(log.lines().back(),
                              QString("FOUJA by AI on human, them=%1").arg(value));
                    EXPECT_TRUE(game->tableView().revealedHands.has_value());
                } else {
                    ++spared;
                    EXPECT_FALSE(log.lines().back().startsWith("FOUJA"));
                }
                return false;
            }
            if (!view.trick.empty()) {
                const Suit lead = view.trick.front().card.suit;
                const bool canFollow = std::any_of(view.myHand.begin(), view.myHand.end(),
                                                   [&](Card c) { return c.suit == lead; });
                const auto offSuit = std::find_if(view.myHand.begin(), view.myHand.end(),
                                                  [&](Card c) { return c.suit != lead; });
                // Revokes on purpose: an off-suit card while the hand still holds the led suit.
                if (canFollow && offSuit != view.myHand.end()) {
                    game->playCard(*offSuit);
                    shownOut |= bitOf(lead);
                    return false;
                }
            }
            // Otherwise it plays the first legal card.
            game->playCard(*view.legalCards.begin());
            return false;
        },
        48LL * 3600 * 1000, 50));
}

}  // namespace
}  // namespace vorlen::test
