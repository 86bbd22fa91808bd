#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/net/api_client.h"
#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/ui/home/home_entries.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/network_images.h"
#include "app/ui/routes.h"
#include "tests/support/fake_backend.h"
#include "tests/support/late_server.h"
#include "tests/support/run_sync.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

// Opens each page as the root does, on the test's window, and keeps the last one it opened.
class PageOpener final : public HomeRouter {
public:
    PageOpener(const AppScope& scope, SessionController& session)
        : _scope(scope), _session(session) {}

    const AppScope& scope() const override { return _scope; }
    void push(QWidget* page) override {
        opened = page;
        shown.push_back(_scope.navigator->push(page));
    }
    void pushAuth() override {
        push(makeAuthLandingScreen(_scope, _session.api(),
                                   [](AuthSession) -> QCoro::Task<> { co_return; }));
    }
    void playOnline() override { push(makeOnlineGamePage(_scope, *_session.session())); }
    void openNotification(const AppNotification&) override {}

    QPointer<QWidget> opened;
    std::vector<QCoro::Task<QVariant>> shown;  // each page's push, ended by its pop

private:
    const AppScope& _scope;
    SessionController& _session;
};

class FirstLoadClosedTest : public test::UiTest {
protected:
    FirstLoadClosedTest() {
        frame.resize(420, 860);
        navigator().setRoot(new QWidget);
        frame.scope().images = &images;
        frame.scope().session = &session;
        const server::Account* account = server.accounts.byId(QStringLiteral("u1"));
        const AuthSession signedIn =
            test::runSync(ApiClient(config, test::kPatience)
                              .login(account->phone, QString::fromLatin1(server::kSeededPassword)));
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
        const bool delivered = until([&] {
            advance(server.lateMs);
            return backend.connectionsInUse() == 0;
        });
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
    // A child of the application, as the API clients' managers are, so that allWorkLanded()
    // sees its pictures on their way.
    QNetworkAccessManager network{QCoreApplication::instance()};
    NetworkImages images{&network};
    MemoryCredentialStore credentials;
    NoPushTokens push;
    SessionController session{SessionStore(credentials, preferences), push, config,
                              test::kPatience};
};

// Each page the home leads to (and those a link or the sign-in opens) is opened, closed while
// its first load still waits for a server that answers late, and deleted; then the answers
// arrive. A screen that touches itself after a wait without checking that it is still shown
// reads freed memory here (the sanitizers stop it).
TEST_F(FirstLoadClosedTest, EveryPageClosedDuringItsFirstLoadIgnoresTheLateReplies) {
    using Open = std::function<void(PageOpener&)>;
    std::vector<std::pair<std::string, Open>> pages;
    for (const HomeEntryRow& row : homeEntries()) {
        if (row.route)
            pages.emplace_back("home entry " + std::to_string(int(row.entry)), row.route);
    }
    pages.emplace_back("sign-in landing", [](PageOpener& opener) { opener.pushAuth(); });
    pages.emplace_back("online, joining", [this](PageOpener& opener) {
        opener.push(makeOnlineGamePage(frame.scope(), *session.session(),
                                       TableJoin{QStringLiteral("ABC234"), 1}));
    });
    pages.emplace_back("online, watching", [this](PageOpener& opener) {
        opener.push(makeOnlineGamePage(frame.scope(), *session.session(), std::nullopt,
                                       QStringLiteral("t1")));
    });
    PageOpener opener(frame.scope(), session);
    for (const auto& [name, open] : pages) {
        SCOPED_TRACE(name);
        server.lateMs = 60000;
        open(opener);
        QPointer<QWidget> screen = opener.opened;
        ASSERT_FALSE(screen.isNull());
        // Every request of its first load has reached the server, which answers a minute later.
        ASSERT_TRUE(test::allWorkLanded());
        navigator().pop();
        settle();
        ASSERT_TRUE(screen.isNull());
        deliverEverything();
        EXPECT_EQ(navigator().depth(), 1);
    }
}

}  // namespace
}  // namespace vorlen
