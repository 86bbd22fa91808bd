#pragma once

#include <QAbstractButton>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/core/memory_preferences.h"
#include "app/net/api_exception.h"
#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/state_view.h"
#include "tests/support/recorded_replies.h"
#include "tests/support/resetting_proxy.h"
#include "tests/support/run_sync.h"
#include "tests/support/session_fixture.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/until.h"
#include "tests/support/work_landed.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen::test {

// A store screen's world: a window on virtual time and a session controller whose back end is
// either the in-process game server (the real flows) or recorded replies (failures the server
// never gives), which need no port.
class StoreUiTest : public UiTest {
protected:
    explicit StoreUiTest(QSize window = {420, 860}) {
        frame.resize(window);
        navigator().setRoot(new QWidget);
        settle();
    }

    // Runs the session against the game server, signed in as the seeded player `phone`.
    void signInToServer(const QString& phone) {
        server = std::make_unique<server::GameServer>(serverOptions());
        ASSERT_TRUE(server->listening());
        makeSession(ApiConfig::fromOrigin(server->origin()));
        const AuthSession auth =
            runSync(session->api().login(phone, QString::fromLatin1(server::kSeededPassword)));
        runSync(session->signIn(auth));
    }

    // The same through a proxy that loses the answers of changes (reads pass until told
    // otherwise), signed in directly.
    void signInThroughProxy(const QString& phone) {
        server = std::make_unique<server::GameServer>(serverOptions());
        ASSERT_TRUE(server->listening());
        proxy = std::make_unique<ResettingProxy>(server->port());
        proxy->passReads();
        makeSession(
            ApiConfig::fromOrigin(proxy->origin(QLatin1String(server::GameServer::basePath))));
        const AuthSession auth =
            runSync(ApiClient(ApiConfig::fromOrigin(server->origin()), kPatience)
                        .login(phone, QString::fromLatin1(server::kSeededPassword)));
        runSync(session->signIn(auth));
    }

    static server::GameServerOptions serverOptions() {
        server::GameServerOptions options;
        options.port = 0;
        options.table.quickFillMs = 50;
        return options;
    }

    // Runs the session against the recorded replies, signed in unless `guest`.
    void useScripted(bool guest = false) {
        makeSession(backend.client());
        if (!guest) {
            backend.on("GET", "/me/wallet", ok(R"({"diamonds": 300, "gift:rose": 2})"));
            backend.on("GET", "/me/stats", ok(R"({"rating": 1200})"));
            runSync(session->signIn(sessionOf("tok", "p1", "Mariem")));
        }
    }

    // What the session reads back after a purchase or claim of unknown outcome, besides the
    // wallet and statistics useScripted gives: an allowance and a VIP state.
    void scriptReadBack() {
        backend.on("GET", "/me/play-limit", ok("{}"));
        backend.on("GET", "/me/vip", ok("{}"));
    }

    // A purchase made elsewhere whose answer is lost while the wallet cannot be read: the
    // session's outcome stays unknown until the wallet answers (answerTheWallet).
    void loseAPurchaseAndTheWallet() {
        backend.on("POST", "/me/tickets/buy", ScriptedReply::drop());
        backend.on("GET", "/me/wallet", ScriptedReply::json(503, "{}"));
        EXPECT_THROW(runSync(session->buyTicket("t24")), UnconfirmedChange);
        EXPECT_TRUE(session->changeUnknown());
    }
    void answerTheWallet() {
        backend.on("GET", "/me/wallet", ok(R"({"diamonds": 280})"));
        session->checkAgain();
        EXPECT_TRUE(waitFor([&] { return !session->changeUnknown(); }));
        settle();
    }

    // Presses `button` through the proxy with the answer of its change lost and every read
    // refused, and lets the session's reads of its own come and fail until they are spent.
    void pressUnknownUntilTheReadsAreSpent(QAbstractButton* button) {
        proxy->passReads(false);
        click(button);
        ASSERT_TRUE(waitFor([&] { return messenger().showing(); }));
        messenger().hideCurrent();
        for (const qint64 wait : ChangeOutcome::kRetryWaitsMs) {
            advance(wait);
            ASSERT_TRUE(waitFor([&] { return !session->checkingChange(); }));
        }
        ASSERT_TRUE(allWorkLanded());
        settle();
    }

    void makeSession(const ApiConfig& config) {
        makeSession(std::make_shared<ApiClient>(config, kPatience));
    }
    void makeSession(std::shared_ptr<ApiClient> api) {
        session = std::make_unique<SessionController>(SessionStore(credentials, preferences), push,
                                                      std::move(api));
        frame.scope().session = session.get();
    }

    // Pushes `screen` over the root and lets it start.
    template <typename T>
    T* open(T* screen) {
        auto shown = navigator().push(screen);
        settle();
        return screen;
    }

    // Pushes `screen` and waits until its body has left the spinner.
    template <typename T>
    T* openLoaded(T* screen) {
        open(screen);
        EXPECT_TRUE(waitFor([&] { return screen->body()->state() != StateView::State::Loading; }));
        return screen;
    }

    // Waits (on the real event loop, for the sockets) until `done` holds.
    static bool waitFor(const std::function<bool()>& done) { return until(done); }

    void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Presses `button`, closes the screen on top once its request to `path` is out, and lets the
    // answer, late by `answerMs` of virtual time, come after the screen has gone.
    void pressAndCloseBeforeTheAnswer(QAbstractButton* button, const QByteArray& path,
                                      qint64 answerMs) {
        click(button);
        ASSERT_TRUE(waitFor([&] { return requestsTo(path) == 1; }));
        navigator().pop();
        settle();
        advance(answerMs);
        ASSERT_TRUE(allWorkLanded());
    }

    // How many requests to `path` the back end has had.
    qsizetype requestsTo(const QByteArray& path) const {
        return std::count_if(backend.requests().begin(), backend.requests().end(),
                             [&](const ServedRequest& r) { return r.path == path; });
    }

    // A reply whose list `key` holds `count` items, each `item` with its index for %1.
    static QByteArray manyItems(const char* key, const char* item, int count = 1000) {
        QStringList items;
        for (int i = 0; i < count; ++i) items << QString::fromUtf8(item).arg(i);
        return QStringLiteral(R"({"%1": [%2]})").arg(QLatin1String(key), items.join(u',')).toUtf8();
    }

    // Scrolls the list that shows `item` to its end until every item is made.
    void makeEveryItem(QWidget* item) {
        QWidget* up = item;
        while (up && !qobject_cast<ListView*>(up)) up = up->parentWidget();
        auto* list = qobject_cast<ListView*>(up);
        ASSERT_NE(list, nullptr);
        while (list->itemsToMake() > 0) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            settle();
        }
    }

    // The message in view, which is then put away so that the next one can be read.
    QString takeMessage() {
        const QString text = messenger().currentText();
        messenger().hideCurrent();
        settle();
        return text;
    }

    std::unique_ptr<server::GameServer> server;
    std::unique_ptr<ResettingProxy> proxy;  // in front of the server, gone before it
    RecordedReplies backend;
    MemoryCredentialStore credentials;
    NoPushTokens push;
    std::unique_ptr<SessionController> session;
};

}  // namespace vorlen::test
