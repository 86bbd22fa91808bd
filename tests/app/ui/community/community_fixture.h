#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/overlay_layer.h"
#include "tests/support/recorded_replies.h"
#include "tests/support/run_sync.h"
#include "tests/support/session_fixture.h"
#include "tests/support/ui_fixture.h"

namespace vorlen::test {

// What a started flow completed with.
template <typename T>
struct Outcome {
    std::optional<T> value;
    bool done() const { return value.has_value(); }
};

template <typename T>
QCoro::Task<> record(QCoro::Task<T> flow, Outcome<T>& outcome) {
    outcome.value = co_await std::move(flow);
}

// A window over recorded replies (no port), whose client speaks for "tok" until a session
// takes over.
class CommunityTest : public UiTest {
private:
    // Destroyed after every other member: runs the deferred deletes their clients leave, so
    // nothing is left for an event loop that will not run again.
    struct FlushDeletesLast {
        ~FlushDeletesLast() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    } _flushLast;

protected:
    CommunityTest() {
        backend.authoriseWith([] { return std::optional<QString>(QStringLiteral("tok")); });
        frame.scope().api = &backend;
        frame.resize(420, 860);
        navigator().setRoot(new QWidget);
    }
    ~CommunityTest() override {
        // Routes close (and their flows end) while the session and the back end still exist.
        navigator().popUntilFirst();
        settle();
        // The sessions' clients hand their network managers to deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.scope().session = nullptr;
        frame.scope().api = nullptr;
        useLanguage(false);
    }

    // Lets replies arrive (real sockets, recorded replies) and runs what is due, until `done`
    // holds.
    template <typename Done>
    void waitUntil(Done done) {
        ASSERT_TRUE(until(done));
    }

    // Waits for `count` requests to have arrived, then settles.
    void waitForRequests(qsizetype count) {
        waitUntil([&] { return backend.requests().size() >= count; });
    }

    template <typename T = QWidget>
    T* find(const char* name) const {
        return frame.findChild<T*>(QString::fromLatin1(name));
    }

    void click(const char* name) {
        auto* button = find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // A tap beside the top dialog or sheet.
    void tapBeside() {
        const auto layers = navigator().findChildren<OverlayLayer*>();
        ASSERT_FALSE(layers.isEmpty());
        QTest::mouseClick(layers.last(), Qt::LeftButton, {}, QPoint(3, 3));
        settle();
    }

    // Pushes `screen` as a page of the window.
    template <typename S>
    S* show(S* screen) {
        routes.push_back(navigator().push(screen));
        settle();
        return screen;
    }

    // Requests that arrived for `method` and `path`.
    QList<ServedRequest> requestsTo(const QByteArray& method, const QByteArray& path) const {
        QList<ServedRequest> found;
        for (const ServedRequest& r : backend.requests()) {
            if (r.method == method && r.path == path) found << r;
        }
        return found;
    }

    // Signs the window in with `session` against `config`: a session controller in its scope,
    // its first refresh done (one still running would write its counts over the test's).
    void signIn(const ApiConfig& config, AuthSession session) {
        signIn(std::make_shared<ApiClient>(config), std::move(session));
    }
    void signIn(std::shared_ptr<ApiClient> api, AuthSession session) {
        controller = std::make_unique<SessionController>(
            SessionStore(credentials, sessionPreferences), push, std::move(api));
        auto signingIn = controller->signIn(std::move(session));
        frame.scope().session = controller.get();
        runSync(std::move(signingIn));
        settle();
    }
    // Signed in over the recorded replies as "me" with the token "tok".
    void signInScripted() {
        signIn(backend.client(),
               sessionOf(QStringLiteral("tok"), QStringLiteral("me"), QStringLiteral("Moi")));
    }

    std::vector<QCoro::Task<QVariant>> routes;
    RecordedReplies backend;
    MemoryCredentialStore credentials;
    MemoryPreferences sessionPreferences;
    NoPushTokens push;
    std::unique_ptr<SessionController> controller;
};

}  // namespace vorlen::test
