/*
 * Sets up home-screen tests: a session controller talks to a FakeBackend, keeps credentials in
 * memory, has no push tokens, and is placed in the frame's scope. signIn scripts every account
 * endpoint the home loads before signing in, so no request falls through to a 404, and then
 * settles.
 */
#pragma once

#include <QTest>

#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "tests/support/fake_backend.h"
#include "tests/support/run_sync.h"
#include "tests/support/session_fixture.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/until.h"

namespace vorlen::test {

// A window frame whose scope holds a session controller over the fake back end, signed out
// until signIn(); loadSession() reads the (empty) stored session.
class HomeTest : public UiTest {
protected:
    struct Account {
        bool vip = false;
        // A null playLimit makes /me/play-limit answer 503 instead of an allowance.
        const char* playLimit = nullptr;  // JSON of the allowance, none when null
        int unread = 0;
        int unreadMessages = 0;
        const char* name = "Salem";
    };

    // The scope gets the session in the constructor, before any test body runs.
    HomeTest() { frame.scope().session = &session; }
    // Disposed in the destructor body, while the back end and the stores declared before it are
    // still alive.
    ~HomeTest() override { session.dispose(); }

    void scriptAccount(const Account& account) {
        backend.on("GET", "/me/wallet", ok(R"({"diamonds": 1250})"));
        backend.on("GET", "/me/stats", ok(R"({"rating": 1375, "level": 4})"));
        // e.g. unread 3 gives the body {"unread": 3}.
        backend.on("GET", "/me/notifications/unread",
                   ScriptedReply::json(200, QByteArray(R"({"unread": )") +
                                                QByteArray::number(account.unread) + "}"));
        backend.on("GET", "/me/messages/unread",
                   ScriptedReply::json(200, QByteArray(R"({"total": )") +
                                                QByteArray::number(account.unreadMessages) + "}"));
        backend.on("GET", "/me/play-limit",
                   account.playLimit ? ok(account.playLimit) : ScriptedReply::json(503, "{}"));
        backend.on("GET", "/me/vip",
                   ok(account.vip ? R"({"active": true, "until": "2027-01-01T00:00:00Z"})"
                                  : R"({"active": false})"));
        backend.on("GET", "/me/vip/gifts", ok(R"({"stock": 0})"));
        backend.on("GET", "/honors", ok(R"({"week": "2026-W50", "categories": []})"));
        backend.on("GET", "/content", ok(R"({"banners": [], "news": []})"));
    }

    void loadSession() { runSync(session.loadSaved()); }

    void signIn(const Account& account) {
        scriptAccount(account);
        AuthSession auth =
            sessionOf(QStringLiteral("tok-1"), "p1", QString::fromUtf8(account.name));
        auth.player.tag = QStringLiteral("VR7Q2");
        runSync(session.signIn(auth));
        settle();
    }

    FakeBackend backend;
    MemoryCredentialStore credentials;
    NoPushTokens push;
    // Declared after backend, credentials and push, so all three exist when it is built and
    // backend.config() has a listening port.
    SessionController session{SessionStore(credentials, preferences), push, backend.config(),
                              kPatience};
};

}  // namespace vorlen::test
