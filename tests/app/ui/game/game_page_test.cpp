/*
 * Drives a GamePage through its table canvas as a player would, with mouse clicks, key presses and
 * wheel events, while the test clock runs forward in steps. The fixture builds one page as the
 * navigator's root, with a fixed seed and a thinkRandom that always returns 0, and hands it the
 * session and sounds from the shared test scope. Each test reads the outcome back from the table's
 * view, its panels, its accessible items and the audio logs. Helpers settle after every input, so
 * the next check sees the handled result.
 */
#include "app/ui/game/game_page.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <set>

#include "app/game/table_timings.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/motion.h"
#include "app/ui/table/table_accessible.h"
#include "app/ui/table/table_canvas.h"
#include "tests/support/run_sync.h"
#include "tests/support/session_fixture.h"
#include "tests/support/table_keys.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

class GamePageTest : public test::UiTest {
protected:
    // runSync finishes the sound setup, and the scope receives the session, before the page is
    // constructed, so the page is built with both.
    GamePageTest() {
        test::runSync(sfx.init());
        frame.resize(900, 1000);
        frame.scope().session = &session;
        // Seed 2026 and a thinkRandom pinned at 0 give every run the same deal and the same
        // computer delays, which the fixed counts later in the tests rely on.
        page =
            new GamePage(frame.scope(), sfx, {.seed = 2026, .thinkRandom = [](int) { return 0; }});
        navigator().setRoot(page);
        settle();
    }

    TableCanvas& table() { return page->table(); }
    const TableView& view() { return table().inputs().view; }

    // Moves the test clock forward by ms, 200 by default, then settles, so timers due in that span
    // fire and their effects are handled before the next check.
    void step(qint64 ms = 200) {
        advance(ms);
        settle();
    }

    void click(QPointF point) {
        QTest::mouseClick(&table(), Qt::LeftButton, {}, point.toPoint());
        settle();
    }

    // Adds up, over every audio log, the entries reading "play:" plus the sound's asset; for
    // example, two logs holding one tick each give 2.
    int soundsPlayed(GameSound sound) {
        int count = 0;
        for (const auto& log : audio.logs) {
            count += int(log->count(QStringLiteral("play:") + gameSoundAsset(sound)));
        }
        return count;
    }

    // Scrolls the result panel until its new-match button is in view.
    void scrollToNewMatch() {
        // At most 50 downward wheel notches of -120 at the panel's centre. The loop stops at the
        // first check that finds the button inside the panel rect; if 50 notches are not enough it
        // returns anyway.
        for (int i = 0; i < 50; ++i) {
            const auto* panel = table().resultPanel();
            if (panel->panelRect().contains(panel->newMatchButton())) return;
            QWheelEvent wheel(panel->panelRect().center(), table().mapToGlobal(QPoint()), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(&table(), &wheel);
        }
    }

    test::FakeBackend backend;
    MemoryCredentialStore credentials;
    NoPushTokens push;
    SessionController session{SessionStore(credentials, preferences), push, backend.config()};
    GamePage* page = nullptr;
};

TEST_F(GamePageTest, AWholeMatchIsPlayedThroughTheScreen) {
    EXPECT_EQ(table().seatPlayer(0).displayName, QStringLiteral("أنت"));
    EXPECT_EQ(view().phase, GamePhase::dealing);
    ASSERT_NE(table().dealingLayer(), nullptr);

    bool claimTried = false;
    bool waitedForTicks = false;
    int bids = 0;
    int cards = 0;
    int roundResults = 0;
    bool sawRoundResult = false;
    // Each pass is one 200 ms step. The loop ends on a decided result; 100000 passes only bound a
    // match that never ends.
    for (int i = 0; i < 100000; ++i) {
        step();
        if (const auto* panel = table().resultPanel()) {
            // A panel counts once. sawRoundResult stays true while the same panel shows and is
            // reset on the first step without one.
            if (!sawRoundResult) ++roundResults;
            sawRoundResult = true;
            // Keys never reach the hand under the panel.
            EXPECT_FALSE(table().keysReachHand());
            if (ResultPanel::decided(*table().inputs().result)) break;
            (void)panel;
            continue;  // the next round starts by itself
        }
        sawRoundResult = false;

        if (const auto* bar = table().bidBar()) {
            const auto& options = table().inputs().bidBar->options;
            // chosen == options.size() means none picked yet. The first enabled option is taken,
            // and a later enabled pass replaces it. For example, [disabled bid, enabled bid,
            // enabled pass] gives 2, while [disabled bid, enabled bid, disabled pass] gives 1.
            size_t chosen = options.size();
            for (size_t k = 0; k < options.size(); ++k) {
                if (options[k].enabled && (chosen == options.size() || options[k].isPass())) {
                    chosen = k;
                }
            }
            ASSERT_LT(chosen, options.size());
            ASSERT_EQ(bar->optionRects().size(), options.size());
            click(table().bidOptionRect(chosen)->center());
            EXPECT_EQ(table().bidBar(), nullptr) << "the bid was not taken";
            ++bids;
            continue;
        }

        // Acts only on our own turn during play, and never while a fouja claim is open.
        if (!view().yourTurn || view().phase != GamePhase::playing || view().myFoujaClaim) continue;
        const size_t handBefore = view().myHand.size();

        // On the first turn of ours the clock jumps 11500 ms at once, and exactly two turnTick
        // plays must have reached the audio logs by then.
        if (!waitedForTicks) {
            // Let the turn bar run into its last seconds: it ticks through the page's sound.
            ASSERT_NE(table().turnBar(), nullptr);
            advance(11500);
            settle();
            EXPECT_EQ(soundsPlayed(GameSound::turnTick), 2);
            waitedForTicks = true;
            continue;
        }

        // On the second turn a claim is opened, the digit 1 must leave the hand untouched under
        // the claim panel, and cancel must close the panel and clear myFoujaClaim. The card is
        // then played on a later step.
        if (!claimTried) {
            ASSERT_TRUE(view().canAccuseFouja);
            click(table().foujaButtonRect().center());
            ASSERT_NE(table().claimPanel(), nullptr);
            ASSERT_TRUE(view().myFoujaClaim);
            QTest::keyClick(&table(), Qt::Key_1);
            settle();
            EXPECT_EQ(view().myHand.size(), handBefore) << "a key played under the claim panel";
            click(table().claimPanel()->cancelRect().center());
            EXPECT_EQ(table().claimPanel(), nullptr);
            EXPECT_FALSE(view().myFoujaClaim);
            claimTried = true;
            continue;
        }

        // A legal card, chosen in turn by a tap on the fan and by its digit key.
        const auto& hand = view().myHand;
        // index is the first card in the hand that is legal.
        size_t index = 0;
        while (index < hand.size() && !view().legalCards.contains(hand[index])) ++index;
        ASSERT_LT(index, hand.size());
        // Even plays tap the card's point on the fan. Odd plays press the digit key counted from
        // Key_1, so index 0 is key 1 and index 2 is key 3.
        if (cards % 2 == 0) {
            const auto point = table().handCardPoint(hand[index]);
            ASSERT_TRUE(point);
            click(*point);
        } else {
            QTest::keyClick(&table(), Qt::Key(Qt::Key_1 + int(index)));
            settle();
        }
        // Both ways of playing must take exactly one card from the hand.
        ASSERT_EQ(view().myHand.size(), handBefore - 1) << "card " << cards << " was not played";
        ++cards;
    }

    ASSERT_NE(table().resultPanel(), nullptr);
    const RoundResult result = *table().inputs().result;
    EXPECT_TRUE(ResultPanel::decided(result));
    EXPECT_TRUE(claimTried);
    EXPECT_GT(bids, 0);
    EXPECT_GT(cards, 8);
    EXPECT_GE(roundResults, 1);
    // A decided result here has at least one side at a total of 100 or more.
    EXPECT_TRUE(result.usTotal >= 100 || result.themTotal >= 100);

    // The new-match button can sit below the panel's visible area, so it is scrolled into view
    // before the click.
    scrollToNewMatch();
    click(table().resultPanel()->newMatchButton().center());
    EXPECT_EQ(table().resultPanel(), nullptr);
    EXPECT_EQ(view().phase, GamePhase::dealing);
    EXPECT_EQ(view().usScore, 0);
    EXPECT_EQ(view().themScore, 0);
}

// The whole match by keyboard alone, as a player who presses Tab and Enter at every stage: on
// the deal, on the bid bar, in play, under a round's result and under the match's. Only the
// match's own "Nouvelle partie" ever takes the score back to 0–0.
TEST_F(GamePageTest, AWholeMatchIsPlayedByKeyboardAloneAndTheScoreIsNeverLost) {
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    settle();
    ASSERT_EQ(QApplication::focusWidget(), &table());
    // Each key TableKeys sends is followed by settle(), so its effects have landed before the next
    // check.
    const test::TableKeys keys(table(), [this] { settle(); });
    std::set<QString> stages;
    QString lastStage;
    int us = 0;
    int them = 0;
    int cards = 0;
    for (int i = 0; i < 100000; ++i) {
        step();
        // Depth 1 on every step shows that no key opened or closed a page during the match.
        ASSERT_EQ(navigator().depth(), 1);
        // us and them hold the last seen scores. A drop fails at once, and at the end they must
        // equal the result's totals.
        ASSERT_GE(view().usScore, us) << "the score was lost";
        ASSERT_GE(view().themScore, them) << "the score was lost";
        us = view().usScore;
        them = view().themScore;
        const QString stage = test::TableKeys::stage(table());
        // A step with no named stage is skipped and recorded nowhere.
        if (stage.isEmpty()) continue;
        stages.insert(stage);
        if (stage == "match end") break;
        // entered is true only on the first step of a stage, so the Tab and Enter below are
        // pressed once per stage and not once per step.
        const bool entered = stage != lastStage;
        lastStage = stage;
        if (stage == "bidding") {
            // The bid goes through keys alone: a pass when it is allowed, else the first allowed
            // option.
            ASSERT_TRUE(keys.bid(test::TableKeys::passOrFirstAllowed(*table().inputs().bidBar)));
            EXPECT_EQ(table().bidBar(), nullptr) << "the bid was not taken";
            continue;
        }
        if (stage == "play" && view().yourTurn && !view().myFoujaClaim) {
            const auto& hand = view().myHand;
            const auto legal = std::find_if(hand.begin(), hand.end(), [&](Card card) {
                return view().legalCards.contains(card);
            });
            ASSERT_NE(legal, hand.end());
            const size_t before = hand.size();
            ASSERT_TRUE(keys.play(*legal));
            ASSERT_EQ(view().myHand.size(), before - 1) << "card " << cards << " was not played";
            ++cards;
            continue;
        }
        // Elsewhere a first Tab and an Enter as the stage comes: the hand takes them, or nothing.
        if (entered) {
            // Tab is pressed at a round result, or when nothing has focus. Outside a round result,
            // focus must then be on the hand, and the Enter after it must leave the score in
            // place, as the next steps check.
            if (stage == "round result" || keys.focused().isEmpty()) keys.press(Qt::Key_Tab);
            if (stage != "round result") {
                EXPECT_EQ(keys.focused(), test::TableKeys::kHand) << stage.toStdString();
            }
            keys.press(Qt::Key_Return);
        }
    }
    // All five stages must have been seen by keyboard alone before the match ended.
    EXPECT_EQ(stages, (std::set<QString>{"deal", "bidding", "play", "round result", "match end"}));
    EXPECT_GT(cards, 8);
    const RoundResult result = *table().inputs().result;
    EXPECT_TRUE(result.usTotal >= 100 || result.themTotal >= 100);
    EXPECT_EQ(result.usTotal, us);
    EXPECT_EQ(result.themTotal, them);

    // The match's end: "Nouvelle partie" by Tab and Enter.
    const QString newMatch = QStringLiteral("مباراة جديدة");
    // tabTo presses Tab until the focused accessible item has the name newMatch, and returns false
    // if it never gets there.
    ASSERT_TRUE(keys.tabTo([&](const TableAccessItem& item) { return item.name == newMatch; }));
    keys.press(Qt::Key_Return);
    EXPECT_EQ(table().resultPanel(), nullptr);
    EXPECT_EQ(view().phase, GamePhase::dealing);
    EXPECT_EQ(view().usScore, 0);
    EXPECT_EQ(view().themScore, 0);
}

TEST_F(GamePageTest, TheMatchDealsFromTheTablesFirstFrame) {
    // A page not on screen yet keeps its first deal for the table's first frame.
    GamePage later(frame.scope(), sfx, {.seed = 7, .thinkRandom = [](int) { return 0; }});
    // The page is never shown here. After 5000 ms it is still dealing, so its opening deal has not
    // started to run.
    later.resize(900, 1000);
    advance(5000);
    EXPECT_EQ(later.controller().phase(), GamePhase::dealing);

    later.show();
    settle();
    // The deal is timed from the first frame after show(). One ms short of kOpeningDealMs it is
    // still dealing and animating, and one more ms turns it to bidding.
    advance(TableTimings::kOpeningDealMs - 1);
    EXPECT_EQ(later.controller().phase(), GamePhase::dealing);
    EXPECT_TRUE(later.table().dealingLayer()->animating(clock.nowMs()));
    advance(1);
    EXPECT_EQ(later.controller().phase(), GamePhase::bidding);
}

TEST_F(GamePageTest, APushedMatchDealsAsItsPageShows) {
    // Motion on, as the program runs: the page comes at once all the same, its deal with it.
    Motion::setEnabled(true);
    auto* pushed =
        new GamePage(frame.scope(), sfx, {.seed = 7, .thinkRandom = [](int) { return 0; }});
    auto route = navigator().push(pushed);
    settle();
    // Even with motion on, the root page is hidden straight after the push settles. The pushed
    // deal then keeps the same kOpeningDealMs boundary.
    EXPECT_FALSE(page->isVisible());
    advance(TableTimings::kOpeningDealMs - 1);
    EXPECT_EQ(pushed->controller().phase(), GamePhase::dealing);
    EXPECT_TRUE(pushed->table().dealingLayer()->animating(clock.nowMs()));
    advance(1);
    EXPECT_EQ(pushed->controller().phase(), GamePhase::bidding);
}

TEST_F(GamePageTest, SeatShowsTheSignedInAccountElseTheLocalNameElseYou) {
    const SeatPlayer offline = table().seatPlayer(0);
    // The local name wins over the default label while no one is signed in.
    settings.setName(QStringLiteral("Sidi"));
    settle();
    EXPECT_EQ(table().seatPlayer(0).displayName, QStringLiteral("Sidi"));
    // A name of spaces only counts as no name, and the seat goes back to the default label.
    settings.setName(QStringLiteral("   "));
    settle();
    EXPECT_EQ(table().seatPlayer(0).displayName, QStringLiteral("أنت"));
    settings.setName(QStringLiteral("Sidi"));
    settle();
    const QRect seat = table().seatRect(0).toAlignedRect();
    // On screen a seat's plate is painted on the text thread and shown once handed over.
    const auto seatShown = [&] {
        (void)table().grab(seat);
        EXPECT_TRUE(test::allWorkLanded());
        return table().grab(seat).toImage();
    };
    // seatShown grabs twice: the first grab starts the plate's work on the text thread, the check
    // requires that work to have landed, and the second grab holds the finished plate.
    const QImage localSeat = seatShown();

    // Signing in while the page is open: the name at once, the rating with the statistics.
    backend.on("GET", "/me/wallet", test::ok("{}"));
    // The statistics answer comes 1000 ms late, so the name can be checked before the rating.
    // Until then the rating stays the offline one.
    backend.on("GET", "/me/stats", test::later(test::ok(R"({"rating": 1375})"), 1000));
    auto signingIn = session.signIn(test::sessionOf("tok", "p1", QStringLiteral("سالم")));
    settle();
    EXPECT_EQ(table().seatPlayer(0).displayName, QStringLiteral("سالم"));
    EXPECT_EQ(table().seatPlayer(0).rating, offline.rating);
    EXPECT_NE(seatShown(), localSeat) << "the seat still paints the local name";
    // Both the wallet and the statistics requests must have been sent before the clock moves past
    // the delay.
    ASSERT_TRUE(test::until([&] { return backend.requests().size() == 2; }));
    advance(1000);
    test::runSync(std::move(signingIn));
    settle();
    EXPECT_EQ(table().seatPlayer(0).rating, 1375);
    // The sign-in changes only seat 0; seat 1 still follows the controller's players.
    EXPECT_EQ(table().seatPlayer(1).displayName, page->controller().seatPlayers()[1].displayName);

    // An account without a name shows the local one.
    test::runSync(session.updatePlayer(test::accountNamed("p1", QString())));
    settle();
    // An account with an empty name falls back to the local name, not to the default label.
    EXPECT_EQ(table().seatPlayer(0).displayName, QStringLiteral("Sidi"));

    // After signing out, the local name stays, and the rating goes back to the one shown offline.
    test::runSync(session.signOut());
    settle();
    EXPECT_EQ(table().seatPlayer(0).displayName, QStringLiteral("Sidi"));
    EXPECT_EQ(table().seatPlayer(0).rating, offline.rating);
}

TEST_F(GamePageTest, BidBubblesFollowALanguageSwitch) {
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    // Arabic first. Option 1 is taken as the bid, and 3000 ms leaves time for the computers'
    // bubbles.
    useLanguage(false);
    while (!table().bidBar()) step();
    click(table().bidOptionRect(1)->center());  // a bid in trefle
    step(3000);                                 // the computers speak too
    // Bubbles are read as plain labels; seats read as "name · rank".
    const auto bubbleTexts = [&] {
        std::vector<QString> texts;
        // Static texts without " · " are taken as bubbles, since seats carry that separator.
        for (const auto& item : table().accessItems()) {
            if (item.role == QAccessible::StaticText && !item.name.contains(QStringLiteral(" · ")))
                texts.push_back(item.name);
        }
        return texts;
    };
    EXPECT_TRUE(std::ranges::count(bubbleTexts(), QStringLiteral("أتريف")));

    useLanguage(true);
    settle();
    const auto french = bubbleTexts();
    EXPECT_TRUE(std::ranges::count(french, QStringLiteral("Trèfle")));
    // After the switch, no bubble may keep a single Arabic letter.
    for (const QString& text : french) {
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\p{Arabic}"))))
            << text.toStdString();
    }
    // The language and layout direction are global, so they are put back for the tests that
    // follow.
    AppText::setCurrent(nullptr);
    QGuiApplication::setLayoutDirection(direction);
}

TEST_F(GamePageTest, LeaveButtonClosesThePageOnlyWhenItCanBePopped) {
    // The root page cannot be popped, so leave does nothing there. The same button on a pushed
    // page pops it.
    click(table().leaveButtonRect().center());
    EXPECT_EQ(navigator().depth(), 1);  // the first page stays

    auto* pushed = new GamePage(frame.scope(), sfx);
    auto closed = navigator().push(pushed);
    settle();
    ASSERT_EQ(navigator().depth(), 2);
    QTest::mouseClick(&pushed->table(), Qt::LeftButton, {},
                      pushed->table().leaveButtonRect().center().toPoint());
    settle();
    EXPECT_EQ(navigator().depth(), 1);
}

// The keys reach the hand as the page opens and again once a dialog over it closes; a stray
// Escape leaves nothing, the leave button still does.
TEST_F(GamePageTest, TheTableHasTheKeysAndEscapeNeverThrowsTheMatchAway) {
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    auto* pushed = new GamePage(frame.scope(), sfx);
    auto closed = navigator().push(pushed);
    settle();
    step(3000);  // past the deal
    // After 3000 ms the deal is over and the hand fan is laid out.
    ASSERT_TRUE(pushed->table().tableLayout()[TableRow::handFan].shown);
    EXPECT_EQ(QApplication::focusWidget(), &pushed->table());
    // A Right arrow that selects a card shows that the table's keys reach the hand.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(pushed->table().handFan().selected().has_value());

    // The dialog takes focus from the table, and maybePop closing it must give focus back.
    auto dialog = navigator().showDialog(new QWidget);
    settle();
    EXPECT_NE(QApplication::focusWidget(), &pushed->table());
    navigator().maybePop();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), &pushed->table());

    // Three Escapes clear the selection, but none of them may pop the page.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
    }
    EXPECT_FALSE(pushed->table().handFan().selected().has_value());
    ASSERT_EQ(navigator().depth(), 2);
    // Nor from anywhere else on the page.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // An Escape sent to the page itself, outside the table, must not pop it either.
    QApplication::sendEvent(pushed, &escape);
    settle();
    ASSERT_EQ(navigator().depth(), 2);
    QTest::mouseClick(&pushed->table(), Qt::LeftButton, {},
                      pushed->table().leaveButtonRect().center().toPoint());
    settle();
    EXPECT_EQ(navigator().depth(), 1);
}

TEST_F(GamePageTest, ClosingThePageSilencesTheMatch) {
    step(3000);
    // The number of logs and their play entries are taken before the page goes away.
    const auto before = audio.logs.size();
    int played = 0;
    for (const auto& log : audio.logs) played += int(log->filter(QStringLiteral("play:")).size());
    // Replacing the root removes the match. A further 60 s must add no play and no new audio log.
    navigator().setRoot(new QWidget);
    settle();
    advance(60000);
    settle();
    int after = 0;
    for (const auto& log : audio.logs) after += int(log->filter(QStringLiteral("play:")).size());
    EXPECT_EQ(after, played);
    EXPECT_EQ(audio.logs.size(), before);
}

}  // namespace
}  // namespace vorlen
