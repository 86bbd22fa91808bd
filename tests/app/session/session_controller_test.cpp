#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "app/core/spawn.h"
#include "app/net/api_exception.h"
#include "app/net/rejected_tokens.h"
#include "app/net/reply_decoding.h"
#include "app/session/stored_session_limit.h"
#include "tests/support/gate.h"
#include "tests/support/log_capture.h"
#include "tests/support/session_fixture.h"
#include "tests/support/signed_in_api.h"
#include "tests/support/until.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

using test::later;
using test::ok;
using test::runSync;
using test::ScriptedReply;
using test::sessionOf;
using test::SignedInApi;

class SessionControllerTest : public test::SessionTest {};

TEST_F(SessionControllerTest, SignInRefreshesEverythingAndSignOutKeepsOnlyTheSharedState) {
    scriptAccount();
    test::LogCapture log;  // every category, every level
    const QString token = QStringLiteral("tok-Zq81-secret");

    runSync(controller->signIn(sessionOf(token, "p1", QStringLiteral("سالم"))));

    // Wallet and statistics together, then the rest one after the other; no device token.
    const QStringList lines = requestLines();
    ASSERT_EQ(lines.size(), 8) << lines.join(", ").toStdString();
    EXPECT_EQ((QSet<QString>{lines[0], lines[1]}),
              (QSet<QString>{"GET /me/wallet", "GET /me/stats"}));
    EXPECT_EQ(lines.mid(2), (QStringList{"GET /me/notifications/unread", "GET /me/messages/unread",
                                         "GET /me/play-limit", "GET /me/vip", "GET /me/vip/gifts",
                                         "GET /honors"}));
    EXPECT_EQ(backend.requests()[0].header("authorization"), "Bearer " + token.toUtf8());
    EXPECT_TRUE(backend.requests().last().header("authorization").isNull());

    EXPECT_EQ(controller->session()->player.displayName, QStringLiteral("سالم"));
    EXPECT_EQ(controller->diamonds(), 40);
    EXPECT_EQ(controller->giftStock("rose"), 2);
    EXPECT_EQ(controller->giftStock("tea"), 0);
    EXPECT_EQ(controller->giftStock("lily"), 0);
    EXPECT_EQ(controller->_owned(), (Wallet{{"rose", 2}}));
    EXPECT_EQ(controller->stats()->rating, 1375);
    EXPECT_EQ(controller->unread(), 3);
    EXPECT_EQ(controller->unreadMessages(), 2);
    EXPECT_FALSE(controller->playLimit()->canPlay);
    EXPECT_TRUE(controller->vipUntil());
    EXPECT_EQ(controller->vipGiftStock(), 5);
    EXPECT_EQ(credentials.values.value(SessionStore::tokenKey), token);
    EXPECT_GE(changes->count(), 7);

    changes->clear();
    runSync(controller->signOut());
    EXPECT_FALSE(controller->session());
    EXPECT_TRUE(controller->wallet().isEmpty());
    EXPECT_FALSE(controller->stats());
    EXPECT_EQ(controller->unread(), 0);
    EXPECT_EQ(controller->unreadMessages(), 0);
    EXPECT_TRUE(controller->playLimit());
    EXPECT_TRUE(controller->vipUntil());
    EXPECT_EQ(controller->vipGiftStock(), 5);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_TRUE(credentials.values.isEmpty());
    EXPECT_TRUE(preferences.values.isEmpty());
    EXPECT_EQ(backend.requests().size(), 8);  // no device-token removal

    // Nothing on the way logged the token.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
}

TEST_F(SessionControllerTest, StartUpWithAStoredSessionSignsInAndFetchesHonoursEitherWay) {
    scriptAccount();
    runSync(controller->loadSaved());
    EXPECT_TRUE(controller->loaded());
    EXPECT_FALSE(controller->session());
    ASSERT_TRUE(test::until([&] { return requestLines().contains("GET /honors"); }));
    EXPECT_EQ(requestLines(), QStringList{"GET /honors"});

    storeSession("tok-stored", R"({"id": "p9", "displayName": "Mina"})");
    makeController();
    runSync(controller->loadSaved());
    EXPECT_EQ(controller->session()->token, "tok-stored");
    EXPECT_EQ(controller->diamonds(), 40);
    EXPECT_GE(changes->count(), 2);
}

// A keychain slower than the limit: start-up goes on signed out, and the session it gives later
// is taken unless someone signed in meanwhile.
TEST_F(SessionControllerTest, AStoredSessionReadPastTheLimitIsTakenOnlyIfNobodySignedIn) {
    const QString kTokenRead = QStringLiteral("read:") + SessionStore::tokenKey;
    scriptAccount();
    for (const bool signInMeanwhile : {false, true}) {
        SCOPED_TRACE(signInMeanwhile);
        storeSession("tok-stored", R"({"id": "p9", "displayName": "Mina"})");
        credentials.operations.clear();
        test::GatedCredentialStore keychain(credentials);
        SessionController late(SessionStore(keychain, preferences), push, backend.config());
        QSignalSpy lateChanges(&late, &Observable::changed);
        spawn(late.loadSaved(), "saved session");
        advance(kStoredSessionLimitMs - 1);
        EXPECT_FALSE(late.loaded());
        advance(1);
        EXPECT_TRUE(late.loaded());
        EXPECT_FALSE(late.signedIn());
        EXPECT_EQ(lateChanges.count(), 1);

        if (signInMeanwhile) runSync(late.signIn(sessionOf("tok-new", "p1", "Ali")));
        keychain.gate.open();
        ASSERT_TRUE(test::until([&] { return credentials.operations.contains(kTokenRead); }));
        EXPECT_EQ(late.session()->token, signInMeanwhile ? "tok-new" : "tok-stored");
        ASSERT_TRUE(test::until([&] { return late.diamonds() == 40; }));
        late.dispose();
    }
}

// A keychain that never answers a write holds the sign-in no longer than it holds the start.
TEST_F(SessionControllerTest, ASignInWaitsForASilentKeychainOnlyUpToTheLimit) {
    scriptAccount();
    test::GatedCredentialStore keychain(credentials);
    keychain.gatedWrites = true;
    SessionController slow(SessionStore(keychain, preferences), push, backend.config());
    bool done = false;
    const auto signIn = [&]() -> QCoro::Task<> {
        co_await slow.signIn(sessionOf("tok-late", "p1", "Ali"));
        done = true;
    };
    spawn(signIn(), "sign-in");
    advance(kStoredSessionLimitMs - 1);
    EXPECT_TRUE(slow.signedIn());
    EXPECT_TRUE(requestLines().isEmpty());
    advance(1);
    ASSERT_TRUE(test::until([&] { return done; }));
    EXPECT_EQ(slow.diamonds(), 40);
    EXPECT_TRUE(preferences.values.contains(SessionStore::playerKey));
    EXPECT_FALSE(credentials.values.contains(SessionStore::tokenKey));

    // The keychain's late answer still stores the token.
    keychain.gate.open();
    ASSERT_TRUE(test::until([&] { return credentials.values.contains(SessionStore::tokenKey); }));
    EXPECT_EQ(credentials.values.value(SessionStore::tokenKey), "tok-late");
    slow.dispose();
}

// The server no longer takes the token, on either of the two first requests.
TEST_F(SessionControllerTest, A401OnWalletOrStatsSignsOutAndForgetsTheStoredSession) {
    test::LogCapture log;
    for (const char* path : {"/me/wallet", "/me/stats"}) {
        SCOPED_TRACE(path);
        scriptAccount();
        backend.on("GET", path, ScriptedReply::json(401, R"({"error": "unauthorized"})"));
        storeSession("tok-expired", R"({"id": "p1"})");
        makeController();
        runSync(controller->loadSaved());
        EXPECT_FALSE(controller->session());
        EXPECT_TRUE(controller->loaded());
        EXPECT_TRUE(credentials.values.isEmpty());
        EXPECT_TRUE(preferences.values.isEmpty());
        EXPECT_FALSE(requestLines().contains("GET /me/notifications/unread"));
    }
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("tok-expired")) << line.toStdString();
}

// The server forgot the session (a restart, a revoked token). A 401 to any request that carried
// its token, from any client, or a socket refused for it, ends the session once; a wrong
// password or the token of a session already over ends nothing.
TEST_F(SessionControllerTest, ARefusedTokenEndsTheSessionOnceWhereverItIsRefused) {
    const ScriptedReply refused = ScriptedReply::json(401, R"({"error": "unauthorized"})");
    for (const bool bySocket : {false, true}) {
        SCOPED_TRACE(bySocket ? "socket" : "request");
        scriptAccount();
        makeController();
        QSignalSpy expired(controller.get(), &SessionController::expired);
        runSync(controller->signIn(sessionOf("tok-old", "p1", "Ali")));
        runSync(controller->signOut());
        runSync(controller->signIn(sessionOf("tok-now", "p1", "Ali")));
        backend.on("GET", "/me/friends", refused);
        backend.on("POST", "/auth/login", refused);
        // Clients of their own, speaking for the old session and the current one.
        const SignedInApi old(backend.config(), "tok-old");
        const SignedInApi now(backend.config(), "tok-now");
        EXPECT_THROW(runSync(old.login("+22220000001", "wrong")), ApiException);
        EXPECT_THROW(runSync(old.friends()), ApiException);
        advance(0);
        EXPECT_TRUE(controller->signedIn());

        changes->clear();
        for (int twice = 0; twice < 2; ++twice) {
            if (bySocket) {
                RejectedTokens::instance().report("tok-now");
            } else {
                EXPECT_THROW(runSync(now.friends()), ApiException);
            }
        }
        advance(0);
        EXPECT_FALSE(controller->signedIn());
        EXPECT_TRUE(credentials.values.isEmpty());
        EXPECT_EQ(expired.count(), 1);
        EXPECT_EQ(changes->count(), 1);
    }
}

TEST_F(SessionControllerTest, ItsClientSpeaksForTheSessionOfTheMomentAndNobodyAfter) {
    scriptAccount();
    backend.on("GET", "/me/friends", ok("{}"));
    auto shared = std::make_shared<ApiClient>(backend.config());
    auto owner =
        std::make_unique<SessionController>(SessionStore(credentials, preferences), push, shared);
    const ApiClient& api = owner->api();
    runSync(api.friends());
    runSync(owner->signIn(sessionOf("tok-a", "p1", "Ali")));
    runSync(api.friends());
    runSync(owner->signOut());
    runSync(api.friends());
    runSync(owner->signIn(sessionOf("tok-b", "p2", "Sidi")));
    runSync(api.friends());
    owner.reset();  // the client outlives its session in a test's hands
    runSync(shared->friends());

    QList<QByteArray> sent;
    for (const auto& request : backend.requests()) {
        if (request.path == "/me/friends") sent << request.header("authorization");
    }
    EXPECT_EQ(sent, (QList<QByteArray>{{}, "Bearer tok-a", {}, "Bearer tok-b", {}}));
}

TEST_F(SessionControllerTest, AFailedRefreshKeepsEverythingAndStopsThere) {
    scriptAccount();
    runSync(controller->signIn(sessionOf("tok", "p1", "Ali")));
    struct Case {
        const char* name;
        ScriptedReply wallet;
    };
    const Case cases[] = {
        {"no answer at all", ScriptedReply::drop()},
        {"server error", ScriptedReply::json(500, "<html>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/me/wallet", c.wallet);
        backend.on("GET", "/me/notifications/unread", ok(R"({"unread": 9})"));
        changes->clear();
        runSync(controller->refresh());
        EXPECT_EQ(controller->diamonds(), 40);
        EXPECT_EQ(controller->stats()->rating, 1375);
        EXPECT_EQ(controller->unread(), 3);
        EXPECT_EQ(changes->count(), 0);
    }
    // Only wallet and statistics were asked each time.
    EXPECT_EQ(requestLines().count("GET /me/notifications/unread"), 1);

    // A reply that cannot be read is not the server saying no: the caller hears of it.
    backend.on("GET", "/me/wallet", ok(R"({"diamonds": "many"})"));
    EXPECT_THROW(runSync(controller->refresh()), decode::DecodeError);
    EXPECT_EQ(controller->diamonds(), 40);
}

TEST_F(SessionControllerTest, AStoreFailureStillReachesTheListenersAndThenTheCaller) {
    scriptAccount();
    credentials.failWrites = true;
    EXPECT_THROW(runSync(controller->signIn(sessionOf("tok", "p1", "Ali"))), CredentialStoreError);
    EXPECT_TRUE(controller->session());
    EXPECT_EQ(changes->count(), 1);
    EXPECT_TRUE(backend.requests().isEmpty());  // no refresh after a failed sign-in

    changes->clear();
    preferences.writesBeforeFailure = 1;
    credentials.failWrites = false;
    EXPECT_THROW(runSync(controller->updatePlayer(test::accountNamed("p1", "Alia"))),
                 PreferencesError);
    EXPECT_EQ(controller->session()->player.displayName, "Alia");
    EXPECT_EQ(changes->count(), 1);

    changes->clear();
    preferences.writesBeforeFailure = -1;
    preferences.values.insert(SessionStore::playerKey, "{}");
    credentials.failRemovals = true;
    EXPECT_THROW(runSync(controller->signOut()), CredentialStoreError);
    EXPECT_FALSE(controller->session());
    EXPECT_EQ(changes->count(), 1);
    EXPECT_TRUE(preferences.values.isEmpty());  // the other removals still ran
}

// A reply asked for one session never lands in another: signed out meanwhile, or another
// account signed in; a late 401 of the old account does not sign the new one out.
TEST_F(SessionControllerTest, ARefreshInFlightNeverWritesIntoAnotherSession) {
    struct Case {
        const char* name;
        ScriptedReply lateWallet;
        bool nextAccount;
    };
    const Case cases[] = {
        {"signed out", later(ok(R"({"diamonds": 999})"), 500), false},
        {"another account", later(ok(R"({"diamonds": 999})"), 500), true},
        {"another account, late 401",
         later(ScriptedReply::json(401, R"({"error": "unauthorized"})"), 500), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptAccount();
        makeController();
        runSync(controller->signIn(sessionOf("tok-a", "a", "A")));
        backend.on("GET", "/me/wallet", c.lateWallet);
        const qsizetype before = backend.requests().size();
        auto refreshing = controller->refresh();
        waitForRequests(before + 2);

        backend.on("GET", "/me/wallet", ok(R"({"diamonds": 7})"));
        if (c.nextAccount) {
            runSync(controller->signIn(sessionOf("tok-b", "b", "B")));
        } else {
            runSync(controller->signOut());
        }
        // What the sign-in or sign-out sent lands before the count; the old refresh's answer
        // waits for the clock.
        ASSERT_TRUE(test::allWorkLanded());
        const qsizetype settled = backend.requests().size();
        advance(500);
        runSync(std::move(refreshing));

        if (c.nextAccount) {
            ASSERT_TRUE(controller->session());
            EXPECT_EQ(controller->session()->token, "tok-b");
            EXPECT_EQ(controller->diamonds(), 7);
            EXPECT_EQ(credentials.values.value(SessionStore::tokenKey), "tok-b");
        } else {
            EXPECT_FALSE(controller->session());
            EXPECT_TRUE(controller->wallet().isEmpty());
            EXPECT_FALSE(controller->stats());
        }
        EXPECT_EQ(backend.requests().size(), settled);  // the old refresh went no further
    }
}

TEST_F(SessionControllerTest, APurchaseInFlightAcrossASignOutChangesNothing) {
    scriptAccount();
    runSync(controller->signIn(sessionOf("tok", "p1", "Ali")));
    backend.on("POST", "/me/gift-bundles/buy",
               later(ok(R"({"wallet": {"diamonds": 1, "gift:rose": 12}})"), 300));
    auto buying = controller->buyGiftBundle("bundle-1");
    waitForRequests(9);
    runSync(controller->signOut());
    advance(300);
    runSync(std::move(buying));
    EXPECT_TRUE(controller->wallet().isEmpty());
}

// Two claims at once, the older answer read last: the wallet is read again once both have come,
// so it ends as the server has it.
TEST_F(SessionControllerTest, OverlappingChangesEndWithTheServersWallet) {
    scriptAccount();
    runSync(controller->signIn(sessionOf("tok", "p1", "Ali")));
    const qsizetype signedIn = backend.requests().size();
    backend.on("POST", "/me/missions/claim", later(ok(R"({"wallet": {"diamonds": 50}})"), 300));
    auto first = controller->claimMission("m1");
    waitForRequests(signedIn + 1);
    backend.on("POST", "/me/missions/claim", ok(R"({"wallet": {"diamonds": 55}})"));
    runSync(controller->claimMission("m2"));
    backend.on("GET", "/me/wallet", ok(R"({"diamonds": 55})"));
    advance(300);
    runSync(std::move(first));
    ASSERT_TRUE(test::until([&] { return controller->diamonds() == 55; }))
        << controller->diamonds();
    EXPECT_EQ(requestLines().count("GET /me/wallet"), 2);  // sign-in, then once after both

    // One change alone is taken from its answer, with no further read.
    backend.on("POST", "/me/missions/claim", ok(R"({"wallet": {"diamonds": 65}})"));
    runSync(controller->claimMission("m3"));
    EXPECT_EQ(controller->diamonds(), 65);
    EXPECT_EQ(requestLines().count("GET /me/wallet"), 2);
}

// Each purchase's reply as the controller applies it.
TEST_F(SessionControllerTest, PurchasesRewriteWalletAndAllowanceFromTheReply) {
    scriptAccount();
    backend.on("POST", "/me/tickets/buy",
               ok(R"({"passUntil": "2026-12-15T12:00:00Z", "suggestVip": true,
                      "wallet": {"diamonds": 10}})"));
    backend.on("POST", "/me/tickets/trial", ok(R"({"passUntil": "2026-12-16T12:00:00Z"})"));
    backend.on("POST", "/me/vip/subscribe",
               ok(R"({"until": "2027-02-01T00:00:00Z", "wallet": {"diamonds": 5}})"));
    backend.on("POST", "/me/missions/claim",
               ok(R"({"stats": {"rating": 1400}, "wallet": {"diamonds": 60}})"));
    backend.on("POST", "/me/gift-bundles/buy", ok(R"({"wallet": {"gift:rose": 3}})"));

    // Signed out: nothing is asked and nothing changes.
    EXPECT_FALSE(runSync(controller->buyTicket("t24")));
    runSync(controller->claimTrial());
    EXPECT_TRUE(backend.requests().isEmpty());

    runSync(controller->signIn(sessionOf("tok", "p1", "Ali")));
    const PlayAllowanceView before = *controller->playLimit();

    changes->clear();
    runSync(controller->claimTrial());
    EXPECT_EQ(controller->diamonds(), 40);  // the wallet is not touched
    EXPECT_TRUE(controller->playLimit()->canPlay);
    EXPECT_EQ(controller->playLimit()->passUntil,
              QDateTime::fromString("2026-12-16T12:00:00Z", Qt::ISODate).toLocalTime());
    EXPECT_EQ(controller->playLimit()->graceUntil, before.graceUntil);
    EXPECT_FALSE(controller->playLimit()->trialAvailable);
    EXPECT_EQ(controller->playLimit()->bonus, 0);
    EXPECT_EQ(controller->playLimit()->used, before.used);
    EXPECT_EQ(changes->count(), 1);

    EXPECT_TRUE(runSync(controller->buyTicket("t24")));
    EXPECT_EQ(controller->diamonds(), 10);
    EXPECT_FALSE(controller->playLimit()->graceUntil);
    EXPECT_EQ(controller->playLimit()->remaining, before.remaining);

    runSync(controller->subscribeVip("month"));
    EXPECT_EQ(controller->diamonds(), 5);
    EXPECT_EQ(controller->vipUntil(), controller->playLimit()->passUntil);
    EXPECT_EQ(controller->vipUntil()->date(), QDate(2027, 2, 1));

    runSync(controller->claimMission("m1"));
    EXPECT_EQ(controller->stats()->rating, 1400);
    EXPECT_EQ(controller->diamonds(), 60);

    runSync(controller->buyGiftBundle("b1"));
    EXPECT_EQ(controller->wallet(), (Wallet{{"gift:rose", 3}}));

    // A refusal reaches the caller and changes nothing.
    backend.on("POST", "/me/tickets/buy", ScriptedReply::json(402, R"({"error": "funds"})"));
    changes->clear();
    try {
        runSync(controller->buyTicket("t24"));
        ADD_FAILURE() << "the refusal was swallowed";
    } catch (const ApiException& error) {
        EXPECT_EQ(error.status(), 402);
    }
    EXPECT_EQ(controller->giftStock("rose"), 3);
    EXPECT_EQ(changes->count(), 0);
}

// After a change whose answer was lost or cannot be read, the server's wallet is read back
// before the caller hears that the change could not be confirmed.
TEST_F(SessionControllerTest, AChangeOfUnknownOutcomeReadsTheWalletBackAndSaysSo) {
    scriptAccount();
    runSync(controller->signIn(sessionOf("tok", "p1", "Ali")));
    const ScriptedReply unreadable = ScriptedReply::json(200, "<html>proxy</html>");
    const struct {
        const char* name;
        QByteArray path;
        ScriptedReply reply;
        std::function<QCoro::Task<>()> change;
    } cases[] = {
        {"bundle, no answer", "/me/gift-bundles/buy", ScriptedReply::drop(),
         [&] { return controller->buyGiftBundle("b1"); }},
        {"bundle, unreadable success", "/me/gift-bundles/buy", unreadable,
         [&] { return controller->buyGiftBundle("b1"); }},
        {"bundle, success without a wallet", "/me/gift-bundles/buy", ok("{}"),
         [&] { return controller->buyGiftBundle("b1"); }},
        {"ticket, unreadable success", "/me/tickets/buy", unreadable,
         [&]() -> QCoro::Task<> { co_await controller->buyTicket("t24"); }},
        {"VIP, no answer", "/me/vip/subscribe", ScriptedReply::drop(),
         [&] { return controller->subscribeVip("month"); }},
        {"mission, unreadable success", "/me/missions/claim", unreadable,
         [&] { return controller->claimMission("m1"); }},
    };
    int diamonds = 160;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++diamonds;
        backend.on("GET", "/me/wallet",
                   ok("{\"diamonds\": " + QByteArray::number(diamonds) + ", \"gift:rose\": 41}"));
        backend.on("POST", c.path, c.reply);
        EXPECT_THROW(runSync(c.change()), UnconfirmedChange);
        EXPECT_EQ(controller->diamonds(), diamonds);
        EXPECT_EQ(controller->giftStock("rose"), 41);
    }
}

// While the read-back fails the change stays unknown and the wallet held is not taken for the
// server's; reads are tried again after growing waits until one gets through.
TEST_F(SessionControllerTest, AChangeStaysUnknownUntilAReadBackSucceeds) {
    scriptAccount();
    runSync(controller->signIn(sessionOf("tok", "p1", "Ali")));
    const qint64 held = controller->diamonds();
    backend.on("POST", "/me/tickets/buy", ScriptedReply::drop());
    backend.on("GET", "/me/wallet", ScriptedReply::json(503, "{}"));
    EXPECT_THROW(runSync(controller->buyTicket("t24")), UnconfirmedChange);
    EXPECT_TRUE(controller->changeUnknown());
    EXPECT_EQ(controller->diamonds(), held);

    const auto readsOfWallet = [&] {
        return std::count_if(backend.requests().begin(), backend.requests().end(),
                             [](const test::RecordedRequest& r) { return r.path == "/me/wallet"; });
    };
    const auto before = readsOfWallet();
    advance(ChangeOutcome::kRetryWaitsMs[0] - 1);
    EXPECT_EQ(readsOfWallet(), before);
    advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return readsOfWallet() == before + 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->checkingChange(); }, 5000));
    EXPECT_TRUE(controller->changeUnknown());

    backend.on("GET", "/me/wallet", ok(R"({"diamonds": 7})"));
    advance(ChangeOutcome::kRetryWaitsMs[1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->changeUnknown(); }, 5000));
    EXPECT_EQ(controller->diamonds(), 7);
}

// A refresh that reads the wallet, the allowance and the VIP state after the change settles it,
// once the reads of its own are spent too; one that reads only part of them does not.
TEST_F(SessionControllerTest, ASuccessfulRefreshSettlesAChangeOfUnknownOutcome) {
    scriptAccount();
    runSync(controller->signIn(sessionOf("tok", "p1", "Ali")));
    backend.on("POST", "/me/tickets/buy", ScriptedReply::drop());
    backend.on("GET", "/me/wallet", ScriptedReply::json(503, "{}"));
    EXPECT_THROW(runSync(controller->buyTicket("t24")), UnconfirmedChange);
    for (const qint64 wait : ChangeOutcome::kRetryWaitsMs) {
        advance(wait);
        ASSERT_TRUE(until([&] { return !controller->checkingChange(); }));
    }
    ASSERT_TRUE(test::allWorkLanded());
    ASSERT_TRUE(controller->changeUnknown());

    backend.on("GET", "/me/wallet", ok(R"({"diamonds": 7})"));
    backend.on("GET", "/me/vip", ScriptedReply::json(503, "{}"));
    runSync(controller->refresh());
    EXPECT_EQ(controller->diamonds(), 7);
    EXPECT_TRUE(controller->changeUnknown());

    backend.on("GET", "/me/vip", ok(R"({"active": false, "wallet": {}})"));
    changes->clear();
    runSync(controller->refresh());
    EXPECT_FALSE(controller->changeUnknown());
    EXPECT_GT(changes->count(), 0);
    EXPECT_FALSE(controller->checkingChange());
}

// A read that began before a change ended, or while one ran, may have come before the server
// applied it: it settles nothing. The read-backs of its own stop once one did.
TEST_F(SessionControllerTest, OnlyAReadBegunAfterAChangeEndedSettlesIt) {
    int readBacks = 0;
    ChangeOutcome outcome(
        [&]() -> QCoro::Task<bool> {
            ++readBacks;
            co_return false;
        },
        {});
    test::Gate answer;
    const auto lost = [&]() -> QCoro::Task<int> {
        co_await answer.wait();
        throw connectionFailed();
    };
    const std::optional<quint64> before = outcome.readStarts();
    auto first = outcome.settle(lost(), "change");
    const std::optional<quint64> during = outcome.readStarts();
    EXPECT_FALSE(during.has_value());
    answer.open();
    EXPECT_TRUE(runSync(std::move(first)).failure != nullptr);
    ASSERT_TRUE(outcome.unknown());
    outcome.readSucceeded(during);
    outcome.readSucceeded(before);
    EXPECT_TRUE(outcome.unknown());

    const std::optional<quint64> after = outcome.readStarts();
    outcome.readSucceeded(after);
    EXPECT_FALSE(outcome.unknown());
    const int made = readBacks;
    for (const qint64 wait : ChangeOutcome::kRetryWaitsMs) advance(wait);
    ASSERT_TRUE(test::allWorkLanded());
    EXPECT_EQ(readBacks, made);
}

TEST_F(SessionControllerTest, ATicketWithoutAllowanceLeavesItUnknown) {
    scriptAccount();
    backend.on("GET", "/me/play-limit", ScriptedReply::json(503, "{}"));
    backend.on("POST", "/me/tickets/buy",
               ok(R"({"passUntil": "2026-12-15T12:00:00Z", "wallet": {"diamonds": 10}})"));
    runSync(controller->signIn(sessionOf("tok", "p1", "Ali")));
    ASSERT_FALSE(controller->playLimit());
    EXPECT_FALSE(runSync(controller->buyTicket("t24")));
    EXPECT_FALSE(controller->playLimit());
    EXPECT_EQ(controller->diamonds(), 10);
}

TEST_F(SessionControllerTest, CountersAndVipChangeOnlyWithNewValues) {
    scriptAccount();
    runSync(controller->signIn(sessionOf("tok", "p1", "Ali")));

    // The same notification count and a failed message count: nobody is told.
    backend.on("GET", "/me/messages/unread", ScriptedReply::json(500, "{}"));
    changes->clear();
    runSync(controller->refreshUnread());
    EXPECT_EQ(changes->count(), 0);
    EXPECT_EQ(controller->unreadMessages(), 2);
    controller->setUnread(3);
    EXPECT_EQ(changes->count(), 0);
    controller->setUnread(0);
    EXPECT_EQ(changes->count(), 1);
    // A count past the bell's range is the largest it holds, as a polled one is, never a
    // narrowed one (-1 for 2^63 - 1, 0 for 2^32).
    for (const qint64 huge : {std::numeric_limits<qint64>::max(), qint64{1} << 32}) {
        controller->setUnread(huge);
        EXPECT_EQ(controller->unread(), std::numeric_limits<int>::max());
    }

    // An inactive membership ends the VIP state; its empty wallet keeps the one we have.
    backend.on("GET", "/me/vip", ok(R"({"active": false, "until": "2027-01-01T00:00:00Z"})"));
    runSync(controller->refreshVip());
    EXPECT_FALSE(controller->vipUntil());
    EXPECT_EQ(controller->diamonds(), 40);
    backend.on("GET", "/me/vip", ok(R"({"active": true, "wallet": {"diamonds": 41}})"));
    runSync(controller->refreshVip());
    EXPECT_EQ(controller->diamonds(), 41);
}

// A device that has a push token (none has on this platform): it is sent after sign-in, removed
// at sign-out, and a new one is sent only while signed in.
class TokenDevice final : public PushTokens {
public:
    QCoro::Task<std::optional<QString>> requestToken() override {
        co_return QStringLiteral("dev-1");
    }
    QCoro::Task<> removeToken() override {
        ++removals;
        co_return;
    }
    QCoro::Task<std::optional<PushData>> initialTap() override { co_return std::nullopt; }
    void refresh(const QString& token) { Q_EMIT tokenRefreshed(token); }
    int removals = 0;
};

TEST_F(SessionControllerTest, ADevicePushTokenFollowsTheSession) {
    scriptAccount();
    backend.on("POST", "/me/device-token", ok("{}"));
    backend.on("POST", "/me/device-token/remove", ok("{}"));
    TokenDevice device;
    SessionController withDevice(SessionStore(credentials, preferences), device, backend.config());
    runSync(withDevice.signIn(sessionOf("tok", "p1", "Ali")));
    ASSERT_EQ(requestLines().last(), "POST /me/device-token");
    EXPECT_EQ(backend.requests().last().body, R"({"token":"dev-1","platform":"android"})");

    runSync(withDevice.signOut());
    EXPECT_EQ(requestLines().last(), "POST /me/device-token/remove");
    EXPECT_EQ(device.removals, 1);
    EXPECT_FALSE(withDevice.deviceToken());

    const qsizetype before = backend.requests().size();
    device.refresh("dev-2");
    EXPECT_EQ(withDevice.deviceToken(), QStringLiteral("dev-2"));
    ASSERT_TRUE(test::allWorkLanded());            // a request sent would have arrived
    EXPECT_EQ(backend.requests().size(), before);  // nobody to send it for

    withDevice.dispose();
    device.refresh("dev-3");
    EXPECT_EQ(withDevice.deviceToken(), QStringLiteral("dev-2"));
}

}  // namespace
}  // namespace vorlen
