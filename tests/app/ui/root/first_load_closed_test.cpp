#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/net/api_client.h"
#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/ui/game/game_page.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/network_images.h"
#include "app/ui/routes.h"
#include "tests/support/fake_backend.h"
#include "tests/support/late_server.h"
#include "tests/support/run_sync.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

struct Route {
    const char* name;
    std::function<QWidget*(const AppScope&, SessionController&)> make;
    bool loads;  // its first load waits for the server
};

class FirstLoadClosedTest : public test::UiTest {
protected:
    FirstLoadClosedTest() {
        frame.resize(420, 860);
        navigator().setRoot(new QWidget);
        frame.scope().images = &images;
        frame.scope().session = &session;
        const server::Account* account = server.accounts.byId(QStringLiteral("u1"));
        const AuthSession signedIn = test::runSync(
            ApiClient(config).login(account->phone, QString::fromLatin1(server::kSeededPassword)));
        test::runSync(session.signIn(signedIn));
        deliverEverything();
    }

    ~FirstLoadClosedTest() override {
        navigator().popUntilFirst();
        settle();
        session.dispose();
        frame.scope().session = nullptr;
    }

    // Moves time past every late answer until the client has read them all (an answer may
    // lead to further requests, answered late as well).
    void deliverEverything() {
        const bool delivered = QTest::qWaitFor(
            [&] {
                advance(server.lateMs);
                settle();
                return backend.connectionsInUse() == 0;
            },
            10000);
        ASSERT_TRUE(delivered) << backend.connectionsInUse() << " connections in use ("
                               << backend.openConnections()
                               << " open); last asked: " << lastAsked().toStdString();
        settle();
    }

    QByteArray lastAsked() const {
        QByteArray asked;
        const auto& requests = backend.requests();
        for (qsizetype i = std::max<qsizetype>(0, requests.size() - 4); i < requests.size(); ++i)
            asked += requests[i].method + ' ' + requests[i].path + "; ";
        return asked;
    }

    test::FakeBackend backend;
    test::LateServer server{backend};
    ApiConfig config = backend.config();
    QNetworkAccessManager network;
    NetworkImages images{&network};
    MemoryCredentialStore credentials;
    NoPushTokens push;
    SessionController session{SessionStore(credentials, preferences), push, config};
};

// Each route is opened, closed while its first load still waits for a server that answers
// late, and deleted; then the answers arrive. A screen that touches itself after a wait
// without checking that it is still shown reads freed memory here (the sanitizers stop it).
TEST_F(FirstLoadClosedTest, EveryRouteClosedDuringItsFirstLoadIgnoresTheLateReplies) {
    const auto sessionOf = [](SessionController& s) { return *s.session(); };
    const Route routes[] = {
        {"landing",
         [](const AppScope& scope, SessionController& s) {
             return makeAuthLandingScreen(scope, s.api(),
                                          [](AuthSession) -> QCoro::Task<> { co_return; });
         },
         false},
        {"quick play",
         [](const AppScope& scope, SessionController&) {
             return new GamePage(scope, *scope.sounds);
         },
         false},
        {"online",
         [&](const AppScope& scope, SessionController& s) {
             return makeOnlineGamePage(scope, sessionOf(s));
         },
         true},
        {"online, joining",
         [&](const AppScope& scope, SessionController& s) {
             return makeOnlineGamePage(scope, sessionOf(s), TableJoin{QStringLiteral("ABC234"), 1});
         },
         true},
        {"online, watching",
         [&](const AppScope& scope, SessionController& s) {
             return makeOnlineGamePage(scope, sessionOf(s), std::nullopt, QStringLiteral("t1"));
         },
         true},
        {"profile",
         [](const AppScope& scope, SessionController&) { return makeProfileScreen(scope, [] {}); },
         true},
        {"leaderboard",
         [](const AppScope& scope, SessionController&) { return makeLeaderboardScreen(scope); },
         true},
        {"store",
         [](const AppScope& scope, SessionController& s) { return makeStoreScreen(scope, s); },
         true},
        {"settings",
         [](const AppScope& scope, SessionController&) { return makeSettingsScreen(scope); },
         false},
        {"missions",
         [](const AppScope& scope, SessionController& s) { return makeMissionsScreen(scope, s); },
         true},
        {"vip", [](const AppScope& scope, SessionController& s) { return makeVipScreen(scope, s); },
         true},
        {"tournaments",
         [](const AppScope& scope, SessionController&) {
             return makeTournamentsScreen(scope, std::chrono::seconds(3));
         },
         true},
        {"friends",
         [](const AppScope& scope, SessionController&) { return makeFriendsScreen(scope); }, true},
        {"notifications",
         [](const AppScope& scope, SessionController&) {
             return makeNotificationsScreen(scope, [](const AppNotification&) {});
         },
         true},
        {"live tables",
         [](const AppScope& scope, SessionController&) { return makeLiveTablesScreen(scope); },
         true},
        {"about", [](const AppScope& scope, SessionController&) { return makeAboutScreen(scope); },
         false},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        server.lateMs = 60000;
        const qsizetype before = backend.requests().size();
        QPointer<QWidget> screen = route.make(frame.scope(), session);
        auto shown = navigator().push(screen);
        settle();
        if (route.loads) {
            // Its first request has reached the server, which will answer a minute later.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    settle();
                    return backend.requests().size() > before;
                },
                10000));
        }
        navigator().pop();
        settle();
        ASSERT_TRUE(screen.isNull());
        deliverEverything();
        EXPECT_EQ(navigator().depth(), 1);
    }
}

}  // namespace
}  // namespace vorlen
