/*
 * Tests the application root: the splash that waits for card art, settings and the session, the
 * boot steps' time limit and logging, and the routes opened from home entries, push taps and
 * presence-socket invitations. It also tests online play gated by the daily play limit, and how a
 * refused session ends. RootTest builds one of two things. openPage makes a bare RootPage over an
 * AppBoot whose art preload waits on a Gate. openApp makes a whole RootApp over a PresenceLink on
 * in-memory channels. Tests move the clock with advance, deliver events with settle or flush, and
 * assert on the navigator's stack, captured log lines and backend requests counted by path.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include <map>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/live/presence_link.h"
#include "app/platform/push_tokens.h"
#include "app/session/stored_session_limit.h"
#include "app/ui/account/landing_screen.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/home/home_screen.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/online/online_game_page.h"
#include "app/ui/root/app_boot.h"
#include "app/ui/root/root_app.h"
#include "app/ui/root/root_navigation.h"
#include "app/ui/root/root_page.h"
#include "tests/support/fake_table_channel.h"
#include "tests/support/gate.h"
#include "tests/support/home_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/until.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

using test::Gate;
using test::runSync;

// Play-limit reply with all 3 games used and canPlay false; signing in with it makes online play
// show the offer dialog instead of the online page.
constexpr const char* kBlocked =
    R"({"limit": 3, "used": 3, "remaining": 0, "canPlay": false, "bonus": 0})";
// Play-limit reply with every game left, so online play opens the online page at once.
constexpr const char* kOpen = R"({"limit": 3, "used": 0, "remaining": 3, "canPlay": true})";

// What a route is: a dialog's object name, else the class of the screen.
QString routeName(const QWidget* route) {
    // Every dialog is a DialogCard, so its object name (for example createAccountPrompt) is what
    // tells one from another.
    if (qobject_cast<const DialogCard*>(route)) {
        return route->objectName();
    }
    const QString name = QString::fromLatin1(route->metaObject()->className());
    // className carries the namespace, e.g. "vorlen::HomeScreen"; the last ':' is at index 7, so
    // mid(8) gives "HomeScreen". With no colon lastIndexOf gives -1 and mid(0) keeps the whole
    // name.
    return name.mid(name.lastIndexOf(u':') + 1);
}

// The private table an online page route joins.
std::optional<TableJoin> joinOf(QWidget* route) {
    auto* page = qobject_cast<OnlineGamePage*>(route);
    // qobject_cast yields null for any other widget or for null, so only an online page route
    // gives a join.
    return page ? page->openingJoin() : std::nullopt;
}

// A push service whose starting tap comes when the test opens `started`.
class TappingPush final : public PushTokens {
public:
    // Hands out no token, so only the tap path is exercised.
    QCoro::Task<std::optional<QString>> requestToken() override { co_return std::nullopt; }
    QCoro::Task<> removeToken() override { co_return; }
    QCoro::Task<std::optional<PushData>> initialTap() override {
        // Counted before suspending, so a test can see the root asked even while the tap is still
        // held back.
        ++asked;
        co_await started.wait();
        co_return startingTap;
    }

    // Returned once `started` opens; left empty, the tap carries nothing.
    std::optional<PushData> startingTap;
    Gate started;
    int asked = 0;
};

class RootTest : public test::HomeTest {
protected:
    ~RootTest() override {
        // As the main window does: the root first, the link after the screens.
        app.reset();
        lateSession.dispose();
    }

    // The root page alone, with the card art behind a gate.
    RootPage& openPage() {
        // The preload returns the gate's wait, so the art stays unfinished until a test calls
        // art.open().
        boot.startArt([this] { return art.wait(); });
        page = new RootPage(frame.scope(), boot);
        navigator().setRoot(page);
        settle();
        return *page;
    }

    // The root page with the art and settings ready, reading a stored session from a keychain
    // that answers when `keychain.gate` opens.
    RootPage& openWithStoredSession() {
        // Saves a stored session synchronously through the plain credential store. lateSession
        // reads it back through `keychain`, which wraps the same store, so the read blocks until
        // keychain.gate opens.
        scriptAccount({});
        runSync(SessionStore(credentials, preferences)
                    .save(test::sessionOf(QStringLiteral("tok-7"), "p7", QStringLiteral("Mina"))));
        // Points the root at lateSession, so the splash waits on the gated read and not on the
        // fixture's own session.
        frame.scope().session = &lateSession;
        RootPage& root = openPage();
        art.open();
        runSync(settings.load());
        // Spawned, not awaited: loadSaved stays suspended on the keychain gate, and the test
        // decides when it answers.
        spawn(lateSession.loadSaved(), "saved session");
        // Gives the root a chance to see the art gate and settings before the test moves the
        // clock.
        flush();
        return root;
    }

    // The whole root over an in-memory presence socket, past the splash.
    RootApp& openApp() {
        // Channels come from the fake factory, so a test can push frames with
        // channels.last()->deliver and count opened sockets.
        link = std::make_unique<PresenceLink>(backend.config(), channels.factory());
        app = std::make_unique<RootApp>(frame, frame, boot, *link, push);
        runSync(settings.load());
        loadSession();
        // The first screen appearing marks the end of the splash. EXPECT rather than ASSERT, since
        // a fatal assertion cannot return from a function that returns a reference.
        EXPECT_TRUE(test::until([&] { return app->page().firstScreen() != nullptr; }));
        settle();
        return *app;
    }

    // Queued signals (a gate opening) and the syncs they schedule.
    void flush() {
        // The first pass runs the queued signal; the second runs the syncs that signal scheduled.
        settle();
        settle();
    }

    QString topName() {
        settle();
        return routeName(navigator().top());
    }

    void clickIn(QWidget* panel, const char* name) {
        auto* button = panel->findChild<QAbstractButton*>(QString::fromLatin1(name));
        // A failed ASSERT only returns from this helper; the calling test still goes on.
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    int requestsTo(const QByteArray& path) const {
        int count = 0;
        // Counts exact path matches among every recorded request. Tests take a count before an
        // action and compare after it to see whether a new read was made.
        for (const auto& request : backend.requests()) count += request.path == path ? 1 : 0;
        return count;
    }

    test::FakeChannels channels;
    Gate art;
    // Declared before lateSession, whose initialiser builds its SessionStore on it.
    test::GatedCredentialStore keychain{credentials};
    // A second session controller, separate from the fixture's `session`. It is used only by the
    // stored-session tests, which point the scope at it.
    SessionController lateSession{SessionStore(keychain, preferences), push, backend.config()};
    std::unique_ptr<PresenceLink> link;
    AppBoot boot;
    RootPage* page = nullptr;
    std::unique_ptr<RootApp> app;
};

// Logs on the vorlen.root category are captured to check that the ready marker is written exactly
// once.
TEST_F(RootTest, TheSplashHoldsUntilArtSettingsAndSessionAreAllReady) {
    test::LogCapture log("vorlen.root");
    RootPage& root = openPage();
    EXPECT_TRUE(root.showsSplash());
    runSync(settings.load());
    loadSession();
    settle();
    // Settings and session are ready, yet the closed art gate alone keeps the splash, and nothing
    // is logged yet.
    EXPECT_TRUE(root.showsSplash()) << "the card art is still loading";
    EXPECT_TRUE(log.lines().isEmpty());

    art.open();
    flush();
    EXPECT_FALSE(root.showsSplash());
    EXPECT_TRUE(qobject_cast<AuthLandingScreen*>(root.firstScreen()));
    // Ending the splash writes the ready marker as the only root log line.
    EXPECT_EQ(log.lines(), QStringList{RootPage::kReadyMarker});

    // Later changes choose the first screen again but never announce twice.
    settings.setGuest(true);
    settle();
    EXPECT_EQ(root.firstScreen(), root.home());
    signIn({});
    test::runSync(session.signOut());
    settle();
    EXPECT_EQ(log.lines(), QStringList{RootPage::kReadyMarker});
}

TEST_F(RootTest, TheArtAloneLeavesTheSplashWaitingForTheSession) {
    RootPage& root = openPage();
    art.open();
    runSync(settings.load());
    settle();
    EXPECT_TRUE(root.showsSplash());
    loadSession();
    settle();
    EXPECT_FALSE(root.showsSplash());
}

// One millisecond short of the stored-session limit the root still waits. Once the keychain
// answers, the stored token signs in and home is the first screen.
TEST_F(RootTest, AKeychainThatAnswersInTimeHoldsTheSplashAndOpensHomeSignedIn) {
    RootPage& root = openWithStoredSession();
    advance(kStoredSessionLimitMs - 1);
    flush();
    EXPECT_TRUE(root.showsSplash());
    keychain.gate.open();
    flush();
    EXPECT_EQ(root.firstScreen(), root.home());
    EXPECT_EQ(lateSession.session()->token, "tok-7");
}

// Start-up does not wait longer for the keychain; the session it gives later still signs in.
TEST_F(RootTest, AKeychainPastItsLimitShowsTheLandingThenHomeWhenItAnswers) {
    test::LogCapture log("vorlen.root");
    RootPage& root = openWithStoredSession();
    // At exactly the limit the root stops waiting and shows the landing, with nobody signed in.
    advance(kStoredSessionLimitMs);
    flush();
    EXPECT_TRUE(qobject_cast<AuthLandingScreen*>(root.firstScreen()));
    EXPECT_FALSE(session.signedIn());
    keychain.gate.open();
    flush();
    EXPECT_EQ(root.firstScreen(), root.home());
    EXPECT_EQ(lateSession.session()->token, "tok-7");
    // The first screen changed twice, but the ready marker is still logged once.
    EXPECT_EQ(log.lines(), QStringList{RootPage::kReadyMarker});
}

TEST_F(RootTest, AFailedArtPreloadStillEndsTheSplash) {
    test::LogCapture log("vorlen.boot");
    // The co_return makes the lambda a coroutine, so the throw happens inside the preload task
    // rather than when startArt calls the lambda.
    boot.startArt([]() -> QCoro::Task<> {
        throw CardArtError("broken");
        co_return;
    });
    page = new RootPage(frame.scope(), boot);
    navigator().setRoot(page);
    runSync(settings.load());
    loadSession();
    settle();
    EXPECT_FALSE(page->showsSplash());
    // The failure is written as one line on vorlen.boot that carries the exception's message.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains("broken"));
}

TEST_F(RootTest, ABootStepThatHangsOrFailsIsLoggedAndStartUpGoesOn) {
    test::LogCapture log("vorlen.boot");
    Gate never;
    bool lateDone = false;
    // An immediately invoked coroutine. `done` and `gate` refer to locals that outlive it, because
    // it finishes within this test.
    [](bool& done, Gate& gate) -> QCoro::Task<> {
        co_await AppBoot::guarded(QStringLiteral("الصوت"), [&gate] { return gate.wait(); });
        done = true;
    }(lateDone, never);
    // At kStepLimitMs - 1 the guarded step is still awaited; one more millisecond reaches the
    // limit, and guarded returns without the step.
    advance(AppBoot::kStepLimitMs - 1);
    EXPECT_FALSE(lateDone);
    advance(1);
    EXPECT_TRUE(lateDone);
    // One line, naming the step, is written when the limit passes.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("تهيئة «الصوت» تجاوزت 8ث — مضينا بدونها")});
    never.open();  // the late step still ends; nothing more is written
    settle();
    EXPECT_EQ(log.lines().size(), 1);

    log.clear();
    // A throwing step is logged with its what() text, and guarded still completes normally, so
    // runSync returns.
    runSync(AppBoot::guarded(QStringLiteral("Firebase"), []() -> QCoro::Task<> {
        throw std::runtime_error("no service");
        co_return;
    }));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("تعذّرت تهيئة «Firebase»: no service")});
}

// Making the sound's players talks to the sound server: the first frames do not wait for it.
TEST_F(RootTest, TheSoundsPlayersAreMadeOnceTheFirstScreenIsUp) {
    link = std::make_unique<PresenceLink>(backend.config(), channels.factory());
    app = std::make_unique<RootApp>(frame, frame, boot, *link, push);
    settle();
    // Still on the splash, because settings and session are not loaded yet; no audio log exists at
    // this point.
    ASSERT_TRUE(app->page().showsSplash());
    EXPECT_TRUE(audio.logs.empty());
    runSync(settings.load());
    loadSession();
    // Waits until the ready marker would be announced, that is, until the first screen is up.
    ASSERT_TRUE(test::until([&] { return app->page().readyAnnounced(); }));
    settle();
    // Only now do the four audio logs appear.
    EXPECT_EQ(audio.logs.size(), 4u);
}

TEST_F(RootTest, GuestPlayOnTheLandingOpensHomeAndSigningInOrOutSwitchesIt) {
    RootApp& root = openApp();
    auto* landing = qobject_cast<AuthLandingScreen*>(root.page().firstScreen());
    ASSERT_TRUE(landing);
    // The guest button does not open home directly; it opens a name entry screen first.
    QTest::mouseClick(landing->guestButton(), Qt::LeftButton);
    settle();
    auto* nameEntry = qobject_cast<NameEntryScreen*>(navigator().top());
    ASSERT_TRUE(nameEntry);
    QTest::keyClicks(nameEntry->nameField()->editor(), QStringLiteral("Salem"));
    QTest::mouseClick(nameEntry->startButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(settings.guestMode());
    // Starting from name entry leaves only the first screen on the stack, now home in guest mode.
    EXPECT_EQ(navigator().depth(), 1);
    EXPECT_EQ(root.page().firstScreen(), root.page().home());

    // Leaving guest mode with no session brings the landing back as the first screen.
    settings.setGuest(false);
    settle();
    EXPECT_TRUE(qobject_cast<AuthLandingScreen*>(root.page().firstScreen()));
    signIn({});
    EXPECT_EQ(root.page().firstScreen(), root.page().home());
}

TEST_F(RootTest, HomeEntriesReachTheirRoutesAndAccountOnesGoThroughTheLanding) {
    RootApp& root = openApp();
    settings.setGuest(true);
    settle();
    // The screen each entry opens for a user with an account; a guest meets the sign-in landing
    // for those that need one. Walked from the home's one list of entries.
    const std::map<HomeEntry, const char*> screens = {
        {HomeEntry::quickPlay, "GamePage"},
        {HomeEntry::profile, "ProfileScreen"},
        {HomeEntry::leaderboard, "LeaderboardScreen"},
        {HomeEntry::store, "StoreScreen"},
        {HomeEntry::settings, "SettingsScreen"},
        {HomeEntry::missions, "MissionsScreen"},
        {HomeEntry::vip, "VipScreen"},
        {HomeEntry::tournaments, "TournamentsScreen"},
        {HomeEntry::friends, "FriendsScreen"},
        {HomeEntry::notifications, "NotificationsScreen"},
        {HomeEntry::liveTables, "LiveTablesScreen"},
        {HomeEntry::about, "AboutScreen"},
    };
    RootNavigation& nav = root.page().navigation();
    // Two passes over every entry: first as a guest, then signed in with games left.
    for (const bool signedIn : {false, true}) {
        if (signedIn) signIn({.playLimit = kOpen});
        for (const HomeEntryRow& row : homeEntries()) {
            if (!row.route || row.entry == HomeEntry::playOnline) continue;  // tested below
            const auto screen = screens.find(row.entry);
            ASSERT_NE(screen, screens.end()) << "no screen named for entry " << int(row.entry);
            const char* expected =
                !signedIn && row.needsAccount ? "AuthLandingScreen" : screen->second;
            SCOPED_TRACE(expected);
            nav.open(row.entry);
            EXPECT_EQ(topName(), QString::fromLatin1(expected));
            // Back to the first screen so every entry is opened from home.
            navigator().popUntilFirst();
            settle();
        }
    }
    // The tournaments route polls every 3 s.
    nav.open(HomeEntry::tournaments);
}

// Push targets are opened straight from their data, with no tap involved.
TEST_F(RootTest, NotificationTargetsOpenOnlyWithASessionAndAReadableSeat) {
    openApp();
    settings.setGuest(true);
    const PushData invite{{"type", "invite"}, {"code", "K7Q2"}, {"seat", "2"}};
    openNotificationTarget(frame.scope(), invite);
    // In guest mode with no session even a well-formed invite opens nothing.
    EXPECT_EQ(navigator().depth(), 1) << "nobody is signed in";
    signIn({});
    // Each data set with the route it should push over the first screen. An invite needs a
    // non-empty code and a seat that reads as a number the root takes: "deux", a missing seat, 7
    // and -1 all open nothing.
    const struct {
        PushData data;
        const char* route;  // nullptr: nothing opens
    } cases[] = {
        {invite, "OnlineGamePage"},
        {{{"type", "invite"}, {"code", "K7Q2"}, {"seat", "deux"}}, nullptr},
        {{{"type", "invite"}, {"code", "K7Q2"}}, nullptr},
        {{{"type", "invite"}, {"code", ""}, {"seat", "1"}}, nullptr},
        {{{"type", "invite"}, {"code", "K7Q2"}, {"seat", "7"}}, nullptr},
        {{{"type", "invite"}, {"code", "K7Q2"}, {"seat", "-1"}}, nullptr},
        {{{"type", "friendRequest"}}, "FriendsScreen"},
        {{{"type", "tournament"}}, "TournamentsScreen"},
        {{{"type", "system"}}, nullptr},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        // value() of a missing key is empty, so cases without a seat or type still get a readable
        // trace.
        SCOPED_TRACE(c.data.value("type").toStdString() + " " + c.data.value("seat").toStdString());
        openNotificationTarget(frame.scope(), c.data);
        settle();
        // Depth 2 means exactly one route was pushed over the first screen.
        EXPECT_EQ(navigator().depth(), c.route ? 2 : 1);
        if (c.route) {
            EXPECT_EQ(routeName(navigator().top()), c.route);
        }
        navigator().popUntilFirst();
        settle();
    }
    openNotificationTarget(frame.scope(), invite);
    const auto join = joinOf(navigator().top());
    ASSERT_TRUE(join);
    EXPECT_EQ(join->code, "K7Q2");
    // The seat string "2" reaches the online page as the number 2.
    EXPECT_EQ(join->seat, 2);
}

// The tap that started the application is asked for once, after the first frame; later taps
// arrive on the service's stream. Both open their notification's screen.
TEST_F(RootTest, PushTapsAtStartAndLaterOpenTheirScreens) {
    // A local, while `app` is a fixture member, so the app is reset at the end before `taps`,
    // which it was handed, is destroyed.
    TappingPush taps;
    taps.startingTap = PushData{{"type", "invite"}, {"code", "K7Q2"}, {"seat", "2"}};
    link = std::make_unique<PresenceLink>(backend.config(), channels.factory());
    app = std::make_unique<RootApp>(frame, frame, boot, *link, taps);
    // Building the root does not ask for the starting tap yet.
    EXPECT_EQ(taps.asked, 0);
    runSync(settings.load());
    loadSession();
    signIn({});
    ASSERT_TRUE(test::until([&] { return app->page().firstScreen() != nullptr; }));
    EXPECT_EQ(taps.asked, 1);
    // Asked once the first screen is up, but nothing opens while the starting tap is held.
    EXPECT_EQ(navigator().depth(), 1);
    taps.started.open();
    ASSERT_EQ(topName(), "OnlineGamePage");
    const auto join = joinOf(navigator().top());
    ASSERT_TRUE(join);
    EXPECT_EQ(join->code, "K7Q2");
    EXPECT_EQ(join->seat, 2);
    navigator().popUntilFirst();

    // Later taps come through the service's tapped signal, not through initialTap.
    Q_EMIT taps.tapped({{"type", "friendRequest"}});
    EXPECT_EQ(topName(), "FriendsScreen");
    navigator().popUntilFirst();
    // A tap the root cannot read opens nothing.
    Q_EMIT taps.tapped({{"type", "invite"}, {"code", "K7Q2"}});
    EXPECT_EQ(navigator().depth(), 1);
    // None of the later taps asks for the starting tap again.
    EXPECT_EQ(taps.asked, 1);
    app.reset();
}

TEST_F(RootTest, OnlinePlayAsksForAnAccountThenHoldsAtTheOffer) {
    RootApp& root = openApp();
    settings.setGuest(true);
    RootNavigation& nav = root.page().navigation();
    nav.open(HomeEntry::playOnline);
    // A guest choosing online play gets the create-account prompt first; confirming it leads to
    // the landing.
    ASSERT_EQ(topName(), "createAccountPrompt");
    clickIn(navigator().top(), "dialog.confirm");
    EXPECT_EQ(topName(), "AuthLandingScreen");
    navigator().popUntilFirst();

    // Used up: the offer first; closing it opens nothing.
    signIn({.playLimit = kBlocked});
    nav.open(HomeEntry::playOnline);
    settle();
    // With every game used, the offer dialog is pushed in place of the online page.
    ASSERT_EQ(navigator().topKind(), Navigator::Kind::Dialog);
    navigator().maybePop();
    settle();
    // Dismissing the offer opens nothing behind it.
    EXPECT_EQ(navigator().depth(), 1);

    // Free to play: the online page at once, and a refresh once it closes.
    scriptAccount({.playLimit = kOpen});
    // The refreshed limit now allows play, so the next open skips the offer.
    runSync(session.refreshPlayLimit());
    nav.open(HomeEntry::playOnline);
    EXPECT_EQ(topName(), "OnlineGamePage");
    const int walletReads = requestsTo("/me/wallet");
    navigator().maybePop();
    // Closing the online page triggers a fresh wallet read, seen as one more request to
    // /me/wallet.
    ASSERT_TRUE(test::until([&] { return requestsTo("/me/wallet") > walletReads; }));
}

TEST_F(RootTest, OnlinePlayEndsQuietlyWhenTheSessionIsGoneAfterAWait) {
    RootApp& root = openApp();
    RootNavigation& nav = root.page().navigation();

    // The offer unlocks play, but the account signed out while it was open.
    signIn({.playLimit = kBlocked});
    nav.open(HomeEntry::playOnline);
    settle();
    ASSERT_EQ(navigator().topKind(), Navigator::Kind::Dialog);
    QWidget* offer = navigator().top();
    test::runSync(session.signOut());
    // The offer is closed with a true result, as if it had unlocked play, after the session is
    // already gone.
    navigator().close(offer, true);
    settle();
    EXPECT_EQ(navigator().depth(), 1) << "no online page without a session";

    // The online page closes after a sign-out: no refresh and no offer follow.
    signIn({.playLimit = kOpen});
    nav.open(HomeEntry::playOnline);
    ASSERT_EQ(topName(), "OnlineGamePage");
    const int walletReads = requestsTo("/me/wallet");
    test::runSync(session.signOut());
    navigator().maybePop();
    settle();
    // With no session left, closing the online page makes no new wallet read and shows no offer.
    EXPECT_EQ(requestsTo("/me/wallet"), walletReads);
    EXPECT_EQ(navigator().depth(), 1);
}

TEST_F(RootTest, ARefreshThatEndsTheSessionEndsOnlinePlayWithoutTheOffer) {
    RootApp& root = openApp();
    signIn({.playLimit = kOpen});
    root.page().navigation().open(HomeEntry::playOnline);
    ASSERT_EQ(topName(), "OnlineGamePage");
    // Today's games ran out at the table, and the server no longer takes the token.
    backend.on("GET", "/me/play-limit", test::ok(kBlocked));
    runSync(session.refreshPlayLimit());
    // The wallet read made when the page closes is refused with 401, which ends the session.
    backend.on("GET", "/me/wallet", test::ScriptedReply::json(401, R"({"error": "unauthorized"})"));
    navigator().maybePop();
    ASSERT_TRUE(test::until([&] { return !session.signedIn(); }));
    settle();
    // The session ended before any offer could show, so only the first screen remains.
    EXPECT_EQ(navigator().depth(), 1) << "no offer for a session that is gone";
    EXPECT_TRUE(qobject_cast<AuthLandingScreen*>(root.page().firstScreen()));
}

TEST_F(RootTest, SigningInStoresTheAccountNameAndWelcomesANewAccount) {
    RootApp& root = openApp();
    settings.setGuest(true);
    RootNavigation& nav = root.page().navigation();
    nav.open(HomeEntry::vip);
    EXPECT_EQ(topName(), "AuthLandingScreen");
    scriptAccount({});
    AuthSession fresh = test::sessionOf("tok-new", "p9", QStringLiteral("Mariem"));
    fresh.isNew = true;
    fresh.welcome = {{"rose", 3}};
    // The session is taken by value, so it lives in the coroutine frame while onAuthenticated
    // runs.
    [](RootNavigation& n, AuthSession s) -> QCoro::Task<> { co_await n.onAuthenticated(s); }(nav,
                                                                                             fresh);
    ASSERT_TRUE(test::until([&] { return navigator().topKind() == Navigator::Kind::Dialog; }));
    // The landing was removed and the welcome dialog for a new account sits directly over home.
    EXPECT_EQ(navigator().depth(), 2) << "the landing is gone, the welcome sits over home";
    // Signing in stores the account's display name and leaves guest mode.
    EXPECT_EQ(settings.playerName(), "Mariem");
    EXPECT_FALSE(settings.guestMode());
    EXPECT_EQ(root.page().firstScreen(), root.page().home());
}

TEST_F(RootTest, AnInvitationOnThePresenceSocketOpensTheTableAndOneDialogAtATime) {
    RootApp& root = openApp();
    signIn({});
    ASSERT_TRUE(channels.last());
    EXPECT_TRUE(root.presence().isOpen());
    const char* invite =
        R"({"phase":"invite","from":{"displayName":"Sidi"},"code":"K7Q2","seat":2})";
    channels.last()->deliver(invite);
    // A second invitation arrives while the first dialog is still open.
    channels.last()->deliver(R"({"phase":"invite","code":"OTHER","seat":1})");
    settle();
    EXPECT_TRUE(root.inviteOpen());
    // Only one invitation dialog is shown; the second is not queued.
    EXPECT_EQ(navigator().depth(), 2) << "the second invitation is dropped";

    const int walletReads = requestsTo("/me/wallet");
    clickIn(navigator().top(), "inviteDialog.join");
    ASSERT_EQ(topName(), "OnlineGamePage");
    const auto join = joinOf(navigator().top());
    ASSERT_TRUE(join);
    EXPECT_EQ(join->code, "K7Q2");
    EXPECT_EQ(join->seat, 2);
    // Accepting clears the open-invitation state, and the first invitation's code and seat reach
    // the page.
    EXPECT_FALSE(root.inviteOpen());
    navigator().maybePop();
    ASSERT_TRUE(test::until([&] { return requestsTo("/me/wallet") > walletReads; }));
}

TEST_F(RootTest, AnInvitationAcceptedAfterSignOutOpensNothing) {
    RootApp& root = openApp();
    signIn({});
    channels.last()->deliver(R"({"phase":"invite","code":"K7Q2","seat":2})");
    settle();
    // The dialog is kept so it can be clicked after the sign-out.
    QWidget* dialog = navigator().top();
    test::runSync(session.signOut());
    settle();
    // Signing out closes the presence socket.
    EXPECT_FALSE(root.presence().isOpen());
    clickIn(dialog, "inviteDialog.join");
    // Accepting after the sign-out opens no online page, and the invitation state is still
    // cleared.
    EXPECT_NE(routeName(navigator().top()), "OnlineGamePage");
    EXPECT_FALSE(root.inviteOpen());
}

TEST_F(RootTest, MinimisingClosesPresenceAndComingBackRefreshesCounters) {
    RootApp& root = openApp();
    signIn({.playLimit = kOpen});
    ASSERT_TRUE(root.presence().isOpen());
    const int unread = requestsTo("/me/notifications/unread");
    const int allowance = requestsTo("/me/play-limit");
    // Minimising closes the presence socket; restoring reopens it and triggers new reads of the
    // unread count and the play limit.
    frame.showMinimized();
    settle();
    EXPECT_FALSE(root.presence().isOpen());
    frame.showNormal();
    settle();
    EXPECT_TRUE(root.presence().isOpen());
    ASSERT_TRUE(test::until([&] {
        return requestsTo("/me/notifications/unread") > unread &&
               requestsTo("/me/play-limit") > allowance;
    }));
}

// The server forgot the session. Whether a screen's request or the presence socket meets the
// refusal, every screen of the session closes on the landing with a word, once, and nothing goes
// on asking with the refused token.
TEST_F(RootTest, ARefusedSessionEndsOnTheLandingWithAWord) {
    RootApp& root = openApp();
    RootNavigation& nav = root.page().navigation();
    const QString word =
        tr2(u"Session expirée — reconnectez-vous.", u"انتهت الجلسة — سجّل الدخول من جديد.");
    // Two passes: in the first a screen's request is refused with 401; in the second the request
    // succeeds and the presence socket reports the refusal.
    for (const bool bySocket : {false, true}) {
        SCOPED_TRACE(bySocket ? "presence socket refused" : "a screen's request refused");
        signIn({.playLimit = kOpen});
        backend.on("GET", "/tables/live",
                   bySocket ? test::ok(R"({"tables": []})")
                            : test::ScriptedReply::json(401, R"({"error": "unauthorized"})"));
        // A new spy each pass, so every pass must emit expired exactly once.
        QSignalSpy expired(&session, &SessionController::expired);
        nav.open(HomeEntry::liveTables);
        settle();
        if (bySocket) {
            ASSERT_EQ(topName(), "LiveTablesScreen");
            ASSERT_TRUE(channels.last());
            // The refusal arrives as a frame on the socket opened for the signed-in session.
            channels.last()->deliver(R"({"error":"unauthorized"})");
        }
        ASSERT_TRUE(test::until([&] { return !session.signedIn(); }));
        settle();
        EXPECT_EQ(navigator().depth(), 1);
        EXPECT_TRUE(qobject_cast<AuthLandingScreen*>(root.page().firstScreen()));
        EXPECT_EQ(frame.messenger().currentText(), word);
        EXPECT_EQ(expired.count(), 1);
        EXPECT_FALSE(root.presence().isOpen());

        // A poll still on its way would count as one made after the sign-out.
        ASSERT_TRUE(test::allWorkLanded());
        const int polls = requestsTo("/tables/live");
        const qsizetype sockets = channels.urls().size();
        // A minute later, neither polls nor socket reconnects have been made with the refused
        // token, and expired has not fired again.
        advance(60'000);
        settle();
        EXPECT_EQ(requestsTo("/tables/live"), polls);
        EXPECT_EQ(channels.urls().size(), sockets);
        EXPECT_EQ(expired.count(), 1);
    }
}

}  // namespace
}  // namespace vorlen
