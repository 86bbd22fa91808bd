// The online page on a scripted table socket: its lifetime, first views, banners and leaving.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTest>

#include "app/core/spawn.h"
#include "app/game/table_timings.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/net/live/live_table_client.h"
#include "app/net/live/presence_link.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/online/online_banners.h"
#include "app/ui/online/online_game_page.h"
#include "app/ui/online/online_lobby.h"
#include "app/ui/online/online_menu.h"
#include "app/ui/online/online_texts.h"
#include "app/ui/table/player_hand_fan.h"
#include "app/ui/table/table_canvas.h"
#include "app/ui/table/trick_piece.h"
#include "runner/window_placement.h"
#include "tests/support/session_fixture.h"
#include "tests/support/signed_in_api.h"
#include "tests/support/socket_hub.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

using namespace Qt::StringLiterals;

// Each test opens its page through open() with French texts, an API signed in as "tok" on the fake
// backend, and a bare root widget under the navigator. Popping the page therefore leaves a
// navigator depth of 1.
class OnlinePageTest : public test::UiTest {
protected:
    OnlinePageTest() {
        AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
        frame.scope().api = &api;
        navigator().setRoot(new QWidget);
    }
    // Clears the current texts so that a later test does not pick up the French ones set by this
    // fixture.
    ~OnlinePageTest() override { AppText::setCurrent(nullptr); }

    // The session carries the same token, "tok", that the hub later sees on the table socket. join
    // and watch are passed through unchanged. The page is kept in a QPointer, which turns null if
    // the page object is deleted after a pop.
    OnlineGamePage* open(std::optional<TableJoin> join = std::nullopt,
                         std::optional<QString> watch = std::nullopt) {
        page = new OnlineGamePage(frame.scope(), test::sessionOf(u"tok"_s, u"me"_s, u"Moi"_s),
                                  std::move(join), std::move(watch));
        navigator().push(page);
        settle();
        return page;
    }

    // The index of the newest table connection once it is open.
    int tableSocket() {
        // Polls with a settle before each look, newest connection first, until some connection
        // that is not presence is open. The failure is only an EXPECT, so callers check the
        // returned index with ASSERT_GE.
        EXPECT_TRUE(test::until([&] {
            settle();
            for (int i = hub.connectionCount() - 1; i >= 0; --i) {
                if (hub.connection(i).mode != u"presence"_s && hub.connection(i).open) return true;
            }
            return false;
        }));
        // Returns the newest non-presence index whether or not it is still open. For connections
        // [presence, table] this gives 1; with only presence sockets it gives -1.
        for (int i = hub.connectionCount() - 1; i >= 0; --i) {
            if (hub.connection(i).mode != u"presence"_s) return i;
        }
        return -1;
    }

    // Settles before every check so that queued socket and timer work has landed before done()
    // reads the page.
    bool waitFor(const std::function<bool()>& done) {
        return test::until([&] {
            settle();
            return done();
        });
    }

    // Members are built in declaration order, so the backend exists before the hub is wired to it
    // and before config is copied from it. Keep this order when adding fields.
    test::FakeBackend backend;
    test::SocketHub hub{backend};
    ApiConfig config = backend.config();
    // Signed in with "tok", the token that open() also gives the page's session.
    test::SignedInApi api{config, u"tok"_s};
    // A guarded pointer, so a test that has popped the page does not hold a dangling raw pointer.
    QPointer<OnlineGamePage> page;
};

// The presence socket opens first and is connection 0. Opening the page closes it, and popping the
// page closes the table socket and brings back exactly one presence socket.
TEST_F(OnlinePageTest, PresenceIsPausedWhileThePageIsOpenAndTheTableSocketClosesWithIt) {
    PresenceLink presence(config);
    frame.scope().presence = &presence;
    presence.setToken(u"tok"_s);
    ASSERT_TRUE(hub.waitForConnections(1));
    EXPECT_EQ(hub.connection(0).mode, u"presence"_s);

    open();
    const int table = tableSocket();
    ASSERT_GE(table, 0);
    EXPECT_EQ(hub.connection(table).token, u"tok"_s);
    // Presence is paused only after the table socket is up, so the test waits for connection 0 to
    // close instead of checking at once.
    ASSERT_TRUE(waitFor([&] { return !hub.connection(0).open; }));
    EXPECT_EQ(page->stage(), OnlineGamePage::Stage::menu);
    // The visible stage widget is the container that holds the menu, not the menu itself.
    EXPECT_EQ(page->shownStage(), page->menu().parentWidget());

    navigator().pop();
    settle();
    ASSERT_TRUE(waitFor([&] { return !hub.connection(table).open; }));
    // Presence comes back once: one new presence socket.
    ASSERT_TRUE(waitFor([&] { return hub.openConnections() == 1; }));
    EXPECT_EQ(hub.connection(hub.connectionCount() - 1).mode, u"presence"_s);
    // The PresenceLink lives on this test's stack, so the scope's pointer is cleared before the
    // link goes out of scope.
    frame.scope().presence = nullptr;
}

TEST_F(OnlinePageTest, NoticesAndFatalErrorsShowTheirTexts) {
    open();
    const int table = tableSocket();
    // play_limit is a notice. It shows in a banner while the page stays on its current stage.
    hub.push(table, uR"({"error": "play_limit"})"_s);
    ASSERT_TRUE(waitFor([&] { return page->noticeBanner().isVisible(); }));
    EXPECT_EQ(page->noticeBanner().text(),
              OnlineTexts::noticeText(AppText::current(), u"play_limit"_s));
    EXPECT_TRUE(page->noticeBanner().text().startsWith(u"Vos parties du jour sont épuisées"_s));
    // A click dismisses the notice banner.
    QTest::mouseClick(&page->noticeBanner(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(page->noticeBanner().isVisible());

    // join_failed is fatal. It moves the page to the error stage, which hides the watchers chip.
    hub.push(table, uR"({"error": "join_failed"})"_s);
    ASSERT_TRUE(waitFor(
        [&] { return page->stage() == OnlineGamePage::Stage::error && !page->syncPending(); }));
    EXPECT_EQ(page->errorView().text(), u"Impossible de rejoindre — vérifiez le code."_s);
    EXPECT_FALSE(page->watchersChip().isVisible());
    auto* back = page->errorView().findChild<GoldButton*>();
    ASSERT_NE(back, nullptr);
    // The error view's back button pops the page, leaving only the root.
    QTest::mouseClick(back, Qt::LeftButton);
    settle();
    EXPECT_EQ(navigator().depth(), 1);
}

// A table socket refused for its token says so and stays down: no "Reconnexion…" spinning
// over the error, no further attempt with the refused token.
TEST_F(OnlinePageTest, ARefusedTokenShowsTheErrorWithoutReconnecting) {
    open();
    const int table = tableSocket();
    hub.push(table, uR"({"error": "unauthorized"})"_s);
    // The error frame is pushed before the server closes the socket, so the page already knows the
    // close was a refusal.
    hub.closeFromServer(table);
    ASSERT_TRUE(waitFor(
        [&] { return page->stage() == OnlineGamePage::Stage::error && !page->syncPending(); }));
    EXPECT_EQ(page->errorView().text(), u"Session expirée — reconnectez-vous."_s);
    // Five full retry periods pass on the advanced clock, with a short real wait each time for
    // socket events. The banner must stay hidden throughout, and the hub must still count only the
    // first attempt.
    for (int i = 0; i < 5; ++i) {
        advance(LiveTableClient::kDefaultRetryMs);
        QTest::qWait(20);
        settle();
        EXPECT_FALSE(page->reconnectingBanner().isVisible());
    }
    EXPECT_EQ(hub.attempts(), 1);
}

// A card played on a slow connection rises out of the hand until the server answers; further
// keys send nothing.
TEST_F(OnlinePageTest, APlayedCardIsShownOnItsWayUntilTheServerAnswers) {
    open();
    const int table = tableSocket();
    const QString turn =
        uR"({"phase": "playing", "seat": 0, "myHand": ["H7", "H8", "SA"],
             "handCounts": [3, 3, 3, 3], "bid": "H", "bidderSeat": 0, "turn": 0,
             "yourTurn": true, "legalCards": ["H7", "H8", "SA"]})"_s;
    hub.push(table, turn);
    TableCanvas& screen = page->table();
    // Only once it is this seat's turn and the page is in sync do the number keys reach a legal
    // hand.
    ASSERT_TRUE(waitFor([&] { return screen.inputs().view.yourTurn && !page->syncPending(); }));
    const auto plays = [&] {
        // Counts the frames whose text contains "play" in quotes, i.e. play commands sent on this
        // socket.
        return int(hub.connection(table).received.filter(u"\"play\""_s).size());
    };
    const Card first = screen.inputs().view.myHand.front();
    // Key 1 plays the first card. The presses of 2 before and after the settle must not add a
    // second play frame while it is on its way.
    QTest::keyClick(&screen, Qt::Key_1);
    QTest::keyClick(&screen, Qt::Key_2);
    ASSERT_TRUE(waitFor([&] { return !page->syncPending(); }));
    QTest::keyClick(&screen, Qt::Key_2);
    EXPECT_EQ(screen.handFan().leaving(), first);
    // While a card is leaving, the hand fan takes no input.
    EXPECT_FALSE(screen.handFan().params().interactive);
    ASSERT_TRUE(waitFor([&] { return plays() >= 1; }));
    EXPECT_EQ(plays(), 1);

    // The server refuses it: the hand is the user's again.
    hub.push(table, uR"({"error": "play_notNow"})"_s);
    ASSERT_TRUE(waitFor([&] { return !screen.handFan().leaving() && !page->syncPending(); }));
    EXPECT_TRUE(screen.handFan().params().interactive);
}

// A card whose play went out on a connection that then froze stays risen out of a hand that
// takes no key, through the reconnection, until the state after it says where the card is: in
// the trick, or back in the hand to be played again.
TEST_F(OnlinePageTest, APlayOnAFrozenConnectionStaysOnItsWayUntilTheStateAfterIt) {
    const QString turn =
        uR"({"phase": "playing", "seat": 0, "myHand": ["H7", "H8", "SA"],
             "handCounts": [3, 3, 3, 3], "bid": "H", "bidderSeat": 0, "turn": 0,
             "yourTurn": true, "legalCards": ["H7", "H8", "SA"]})"_s;
    // Runs twice: first the server applies the play before the link freezes, then it never reads
    // it. Each pass opens and pops its own page.
    for (const bool applied : {true, false}) {
        SCOPED_TRACE(applied ? "applied" : "never read");
        // The next table connection delivers this turn and then goes silent.
        hub.freezeNext(turn.toUtf8());
        open();
        TableCanvas& screen = page->table();
        ASSERT_TRUE(waitFor([&] { return screen.inputs().view.yourTurn && !page->syncPending(); }));
        // Lets the hand's entry animation finish so that the resting point read next is the card's
        // final place.
        advance(PlayerHandFan::kEntryMs);
        const Card played = screen.inputs().view.myHand.front();
        const QPointF resting = *screen.handCardPoint(played);
        QTest::keyClick(&screen, Qt::Key_1);
        ASSERT_TRUE(waitFor([&] { return screen.handFan().leaving() && !page->syncPending(); }));

        // Nothing comes back, not even a pong: the connection is given up.
        advance(LiveTableClient::kSilenceLimitMs);
        ASSERT_TRUE(waitFor(
            [&] { return page->reconnectingBanner().isVisible() && !page->syncPending(); }));
        advance(PlayerHandFan::kLiftMs);
        EXPECT_EQ(screen.handFan().leaving(), played);
        EXPECT_FALSE(screen.handFan().params().interactive);
        // After the lift, the card stands more than 25 px above its resting point.
        EXPECT_LT(screen.handCardPoint(played)->y(), resting.y() - 25);
        // One retry period opens a new table socket, which tableSocket() then picks up.
        advance(LiveTableClient::kDefaultRetryMs);
        const int table = tableSocket();
        // A key pressed during the reconnection must send nothing. In the never-read pass, the new
        // socket's frames are later checked to be exactly the single replayed play.
        QTest::keyClick(&screen, Qt::Key_2);

        // Builds the state after the play. For example, if the played card is H7, the hand becomes
        // ["H8","SA"] with counts [2,3,3,3], and the trick holds H7 from seat 0 with the turn
        // passed to seat 1.
        const QString code = QString::fromStdString(played.code());
        QStringList left{u"\"H7\""_s, u"\"H8\""_s, u"\"SA\""_s};
        left.removeAll(u'"' + code + u'"');
        const QString after =
            uR"({"phase": "playing", "seat": 0, "myHand": [%1], "handCounts": [2, 3, 3, 3],
                 "bid": "H", "bidderSeat": 0, "turn": 1, "trick": [{"seat": 0, "card": "%2"}]})"_s
                .arg(left.join(u','), code);
        // Sending the old turn again means the play was never applied, so the card must return to
        // the hand.
        hub.push(table, applied ? after : turn);
        ASSERT_TRUE(waitFor([&] {
            return !page->reconnectingBanner().isVisible() && !screen.handFan().leaving() &&
                   !page->syncPending();
        }));
        // Waits out the lift and the card's flight so that the trick card can be settled or the
        // hand card back at rest.
        advance(PlayerHandFan::kLiftMs + TableTimings::kCardFlightMs);
        settle();
        const auto& trick = screen.piece<TrickPiece>().layer().cards();
        if (applied) {
            ASSERT_EQ(trick.size(), 1u);
            EXPECT_EQ(trick[0].card, played);
            EXPECT_EQ(trick[0].seat, 0);
            EXPECT_TRUE(trick[0].settled);
            EXPECT_FALSE(screen.handCardPoint(played));
        } else {
            EXPECT_TRUE(trick.empty());
            EXPECT_EQ(*screen.handCardPoint(played), resting);
            EXPECT_TRUE(screen.handFan().params().interactive);
            QTest::keyClick(&screen, Qt::Key_1);
            ASSERT_TRUE(hub.waitForFrames(table, 1));
            settle();
            EXPECT_EQ(hub.connection(table).received,
                      QStringList{uR"({"type":"play","card":"%1"})"_s.arg(code)});
        }
        // Pops the page so that the next pass starts from a fresh page and a fresh connection.
        navigator().pop();
        settle();
    }
}

// The watchers chip stands clear of the leave button above it, and stays over the result panel
// that follows every round, painted above it.
TEST_F(OnlinePageTest, TheWatchersChipKeepsOffTheLeaveButtonAndStaysOverTheResult) {
    // A wide desktop window, a tall one and a narrow phone-sized one.
    for (const QSize window : {QSize(1280, 800), QSize(950, 1000), QSize(400, 820)}) {
        SCOPED_TRACE(window.width());
        frame.resize(window);
        open();
        const int table = tableSocket();
        hub.push(table,
                 uR"({"phase": "bidding", "seat": 0, "myHand": ["H7", "H8", "SA"],
                      "handCounts": [3, 3, 3, 3], "turn": 1, "watchers": 2})"_s);
        ASSERT_TRUE(
            waitFor([&] { return page->watchersChip().isVisible() && !page->syncPending(); }));
        TableCanvas& screen = page->table();
        const QRectF button = screen.leaveButtonRect();
        // The leave button's rectangle is in canvas coordinates. It is mapped into the page's
        // coordinates so it can be compared with the chip's geometry.
        const QRect leave(screen.mapTo(page, button.topLeft().toPoint()), button.size().toSize());
        const QRect chip = page->watchersChip().geometry();
        // The chip's top must be at least 8 px below the leave button's bottom edge.
        EXPECT_GE(chip.top(), leave.bottom() + 8);
        EXPECT_TRUE(QRect(screen.mapTo(page, QPoint()), screen.size()).contains(chip));

        QFile done(VORLEN_TEST_DATA_DIR "/live/snapshot_done.json");
        ASSERT_TRUE(done.open(QIODevice::ReadOnly));
        hub.push(table, QString::fromUtf8(done.readAll()));
        // The table paces the last trick and the result on the clock.
        ASSERT_TRUE(waitFor([&] {
            advance(100);
            return screen.resultPanel() && !page->syncPending();
        }));
        ASSERT_TRUE(page->watchersChip().isVisible());
        const QRect over = page->watchersChip().geometry();
        EXPECT_GE(over.top(), leave.bottom() + 8);
        // The chip's eye is painted in its own gold, not dimmed by the result's scrim or hidden
        // under its panel.
        const auto* eye = page->watchersChip().findChild<IconGlyph*>();
        ASSERT_NE(eye, nullptr);
        const QRect mark(eye->mapTo(page, QPoint()), eye->size());
        // The grabbed image can be larger than the page on high-density screens. Page coordinates
        // are therefore scaled by image size over page size before each pixel is read.
        const QImage painted = page->grab().toImage();
        const QColor gold = VorlenTheme::of(page).goldLight;
        int golden = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y) {
            for (int x = mark.left(); x <= mark.right(); ++x) {
                const QColor at = painted.pixelColor(x * painted.width() / page->width(),
                                                     y * painted.height() / page->height());
                // A pixel counts as gold when the summed RGB distance from goldLight is under 24.
                // At least 10 such pixels inside the eye must survive the result's scrim and
                // panel.
                golden += std::abs(at.red() - gold.red()) + std::abs(at.green() - gold.green()) +
                              std::abs(at.blue() - gold.blue()) <
                          24;
            }
        }
        EXPECT_GE(golden, 10);
        navigator().pop();
        settle();
    }
}

// A spectator's chip over the result of a round that goes on: at the smallest window (a table
// 496 wide) and the desktop one, in both languages, the panel stands below the chip, its gold
// border painted whole under it and none of its text beneath the chip.
TEST_F(OnlinePageTest, TheResultPanelStandsClearOfTheWatchersChip) {
    QFile file(VORLEN_TEST_DATA_DIR "/live/snapshot_done.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Turns the stored match-over snapshot into the end of a round that goes on: matchOver is set
    // false and the winner field is removed.
    const QString roundOver = QString::fromUtf8(file.readAll())
                                  .replace(u"\"matchOver\":true"_s, u"\"matchOver\":false"_s)
                                  .remove(u"\"matchWinner\":0,"_s);
    // The window size the runner would place on a 1920×1080 screen at scale 1 serves as the
    // desktop size.
    const auto placed = runner::placeWindow({0, 0, 1920, 1080}, 1.0);
    for (const bool french : {true, false}) {
        if (french) {
            AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
        } else {
            // Arabic runs the same checks in a right-to-left layout.
            AppText::setCurrent(std::make_shared<AppLocalizationsAr>());
        }
        for (const QSize window : {QSize(720, 620), QSize(placed.width, placed.height)}) {
            SCOPED_TRACE((french ? "fr " : "ar ") + std::to_string(window.height()));
            frame.resize(window);
            // Opening with a watch id makes the user a spectator, which keeps the watchers chip on
            // screen.
            open(std::nullopt, u"t1"_s);
            const int table = tableSocket();
            hub.push(table, roundOver);
            TableCanvas& screen = page->table();
            ASSERT_TRUE(waitFor([&] {
                advance(100);
                return screen.resultPanel() && !page->syncPending();
            }));
            ASSERT_TRUE(page->watchersChip().isVisible());
            const ResultPanel& panel = *screen.resultPanel();
            // The panel's second part is the reason line of a round that goes on.
            EXPECT_EQ(panel.partNames()[1], u"reason"_s);
            // The chip's rectangle is mapped into canvas coordinates, where panelRect() is given.
            const QRectF chip(screen.mapFrom(page, page->watchersChip().geometry().topLeft()),
                              page->watchersChip().size());
            const QRectF box = panel.panelRect();
            EXPECT_FALSE(chip.intersects(box)) << chip.bottom() << " over " << box.top();
            // What the panel paints under the chip: at most its soft shadow, neither its felt,
            // its border nor its text.
            QImage alone(screen.size(), QImage::Format_ARGB32_Premultiplied);
            alone.fill(Qt::transparent);
            {
                QPainter p(&alone);
                panel.paintPicture(p, VorlenTheme::of(page));
            }
            int solid = 0;
            const QRect under = chip.toAlignedRect().intersected(alone.rect());
            for (int y = under.top(); y <= under.bottom(); ++y) {
                for (int x = under.left(); x <= under.right(); ++x)
                    solid += qAlpha(alone.pixel(x, y)) > 150;
            }
            EXPECT_EQ(solid, 0);
            navigator().pop();
            settle();
        }
    }
}

// A click on the private lobby's start leaves no ring on it, and Enter then starts nothing
// more: only a button the keyboard chose is pressed by Enter.
TEST_F(OnlinePageTest, EnterAfterAClickInThePrivateLobbyPressesNothing) {
    // The window must be active for the click to give the start button keyboard focus.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    open();
    const int table = tableSocket();
    hub.push(table,
             uR"({"phase": "lobby", "tableId": "t1", "code": "K7Q2", "you": 0,
                         "searching": false, "seats": [{"seat": 0, "name": "Moi"}]})"_s);
    ASSERT_TRUE(
        waitFor([&] { return page->lobby() && page->lobby()->startButton()->isVisible(); }));
    GoldButton* start = page->lobby()->startButton();
    // Frames already sent before the click. The next frame must be the start, and the one after it
    // the marker.
    const auto sent = hub.connection(table).received.size();
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(hub.waitForFrames(table, int(sent) + 1));
    ASSERT_EQ(QApplication::focusWidget(), start);
    // Focus came from the mouse, so no focus ring is drawn.
    EXPECT_FALSE(showsFocusRing(start));
    QTest::keyClick(start, Qt::Key_Return);
    // A frame sent after the Enter comes next on the socket: the Enter sent none.
    page->controller().quickMatch();
    ASSERT_TRUE(hub.waitForFrames(table, int(sent) + 2));
    EXPECT_TRUE(hub.connection(table).received[sent].contains(u"start"_s));
    EXPECT_TRUE(hub.connection(table).received[sent + 1].contains(u"quick"_s))
        << hub.connection(table).received[sent + 1].toStdString();
}

TEST_F(OnlinePageTest, ASpectatorWaitsInTheStandsAndAskedToWatchBeforeJoining) {
    // Opening with both a join and a watch id makes a spectator that shows the loading view. It
    // asks to watch first and joins second.
    open(TableJoin{u"ABC"_s, 2}, u"t9"_s);
    EXPECT_TRUE(page->spectator());
    EXPECT_EQ(page->shownStage(), page->spectateLoading().parentWidget());
    const int table = tableSocket();
    ASSERT_TRUE(hub.waitForFrames(table, 2));
    const QStringList& frames = hub.connection(table).received;
    EXPECT_TRUE(frames[0].contains(u"\"spectate\""_s)) << frames[0].toStdString();
    EXPECT_TRUE(frames[1].contains(u"\"join\""_s)) << frames[1].toStdString();
}

TEST_F(OnlinePageTest, ABlockAnsweredAfterThePageClosedShowsNoToast) {
    // The block answer arrives 500 ms after the request, leaving time to close the page before it
    // lands.
    backend.on("POST", "/me/blocks", test::later(test::ok("{}"), 500));
    open();
    tableSocket();
    // Reporting a chat line opens a sheet above the page. Closing it with "block" sends the block
    // request.
    spawn(page->reportChatEntry(ChatLogEntry{1, u"hé"_s, false, u"p1"_s}), "test report");
    settle();
    QWidget* sheet = navigator().top();
    ASSERT_NE(sheet, page.data());
    navigator().close(sheet, u"block"_s);
    settle();
    // Waits until the block request has reached the backend, so the page is closed while the
    // answer is still on its way.
    ASSERT_TRUE(waitFor([&] {
        return !backend.requests().isEmpty() && backend.requests().last().path == "/me/blocks";
    }));
    navigator().pop();  // the page closes while the block is on its way
    settle();
    // 600 ms passes the 500 ms delay, so the answer lands after the page is gone.
    advance(600);
    ASSERT_TRUE(test::allWorkLanded());  // the answer, and what the page would make of it
    EXPECT_FALSE(messenger().showing());
}

TEST_F(OnlinePageTest, BlockingFromTheChatSaysWhetherItWorked) {
    open();
    tableSocket();
    // On success the toast wraps the name in the U+2068 and U+2069 isolates. A 500 reply gives the
    // connection text instead.
    for (const auto& [reply, toast] : std::vector<std::pair<test::ScriptedReply, QString>>{
             {test::ok("{}"), u"Joueur"_s.prepend(QChar(0x2068)) + QChar(0x2069) +
                                  u" est bloqué — vous ne verrez plus ses messages."_s},
             {test::ScriptedReply::json(500, R"({"error": "x"})"),
              u"Blocage impossible — vérifiez votre connexion."_s}}) {
        backend.on("POST", "/me/blocks", reply);
        // The speaker's seat is outside the table's seats: "Joueur".
        spawn(page->reportChatEntry(ChatLogEntry{9, u"hé"_s, false, u"p1"_s}), "test report");
        settle();
        // Closing the report sheet with "block" sends the request under the reply set just above.
        navigator().close(navigator().top(), u"block"_s);
        ASSERT_TRUE(waitFor([&] { return messenger().showing(); }));
        EXPECT_EQ(messenger().currentText(), toast);
        // Lets the toast run its time before the next reply is tried.
        advance(3000);
        settle();
    }
}

}  // namespace
}  // namespace vorlen
