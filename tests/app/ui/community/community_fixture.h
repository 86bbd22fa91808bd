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
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/overlay_layer.h"
#include "tests/support/ink_contrast.h"
#include "tests/support/recorded_replies.h"
#include "tests/support/run_sync.h"
#include "tests/support/session_fixture.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/until.h"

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

    // The confirm button of the open dialog is a text button in the danger colour: its label
    // is inked in the danger colour over the dialog's surface, not light over a danger fill.
    void expectDangerTextConfirm() {
        auto* button = find<TextButton>("dialog.confirm");
        ASSERT_NE(button, nullptr);
        const QImage look = frame.grab(QRect(button->mapTo(&frame, QPoint()), button->size()))
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        const VorlenTheme& theme = VorlenTheme::of(button);
        // The label is the danger colour, made legible on the surface: the same hue.
        const QColor ink = strongestInk(look);
        const int apart = std::abs(ink.hue() - theme.danger.hue());
        EXPECT_LE(std::min(apart, 360 - apart), 12) << ink.name().toStdString();
        EXPECT_GT(ink.saturation(), 60) << ink.name().toStdString();
        EXPECT_GT(colourDistance(QColor(look.pixel(2, look.height() / 2)), theme.danger), 60);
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
        signIn(std::make_shared<ApiClient>(config, kPatience), std::move(session));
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
