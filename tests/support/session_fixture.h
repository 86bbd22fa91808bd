/*
 * Helpers and a fixture for session controller tests: ok and later build scripted replies,
 * accountNamed and sessionOf build sample accounts, and SessionTest wires a SessionController to a
 * FakeBackend, in-memory credentials and preferences, and no push tokens. The constructor builds a
 * controller at once; makeController can build another over the same backend and stores, and its
 * signal spy follows the newest controller.
 */
#pragma once

#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "app/core/memory_preferences.h"
#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "tests/support/fake_backend.h"
#include "tests/support/run_sync.h"
#include "tests/support/until.h"
#include "tests/support/virtual_time.h"

namespace vorlen::test {

inline ScriptedReply ok(const char* json) {
    return ScriptedReply::json(200, json);
}

inline ScriptedReply later(ScriptedReply reply, qint64 ms) {
    // The delay runs on virtual time, so the reply waits until the clock is advanced past it.
    reply.delayMs = ms;
    return reply;
}

inline AccountPlayer accountNamed(const QString& id, const QString& name) {
    AccountPlayer player;
    player.id = id;
    // The tag is derived from the id, e.g. id "7" gives "VR-7"; phone, country and city are the
    // same for every account.
    player.tag = QStringLiteral("VR-") + id;
    player.phone = QStringLiteral("+22236000000");
    player.displayName = name;
    player.countryCode = QStringLiteral("MR");
    player.city = QStringLiteral("Nouakchott");
    return player;
}

inline AuthSession sessionOf(const QString& token, const QString& id, const QString& name) {
    return AuthSession{token, accountNamed(id, name), false, {}};
}

// A session controller over the fake back end, an in-memory keychain and in-memory
// preferences, on virtual time (delayed replies wait for advance()).
class SessionTest : public VirtualTimeTest {
protected:
    static constexpr const char* kWallet =
        R"({"diamonds": 40, "gift:rose": 2, "gift:tea": 0, "frame:gold": 1})";

    SessionTest() { makeController(); }

    void makeController() {
        // Reassigning destroys any earlier controller after the new one is built; the new spy
        // starts counting at zero on the new controller.
        controller = std::make_unique<SessionController>(SessionStore(credentials, preferences),
                                                         push, backend.config(), kPatience);
        changes = std::make_unique<QSignalSpy>(controller.get(), &Observable::changed);
    }

    // A back end that answers every read of the session.
    void scriptAccount() {
        backend.on("GET", "/me/wallet", ok(kWallet));
        backend.on("GET", "/me/stats", ok(R"({"rating": 1375, "level": 4})"));
        backend.on("GET", "/me/notifications/unread", ok(R"({"unread": 3})"));
        backend.on("GET", "/me/messages/unread", ok(R"({"total": 2})"));
        backend.on("GET", "/me/play-limit",
                   ok(R"({"limit": 3, "used": 1, "remaining": 2, "canPlay": false,
                          "graceUntil": "2026-12-20T10:00:00Z", "trialAvailable": true,
                          "bonus": 1})"));
        backend.on("GET", "/me/vip",
                   ok(R"({"active": true, "until": "2027-01-01T00:00:00Z", "wallet": {}})"));
        backend.on("GET", "/me/vip/gifts", ok(R"({"stock": 5})"));
        backend.on("GET", "/honors", ok(R"({"week": "2026-W50", "categories": []})"));
    }

    void storeSession(const QString& token, const QString& playerJson) {
        // The token goes to the credential store and the player JSON to preferences, each under
        // its SessionStore key.
        credentials.values.insert(SessionStore::tokenKey, token);
        preferences.values.insert(SessionStore::playerKey, playerJson);
    }

    // "GET /me/wallet", ... in arrival order.
    QStringList requestLines() const {
        QStringList lines;
        for (const auto& request : backend.requests()) {
            lines << QString::fromUtf8(request.method + ' ' + request.path);
        }
        return lines;
    }

    void waitForRequests(qsizetype count) {
        // ASSERT_TRUE inside a void helper returns only from this helper, not from the test; the
        // failure message lists the requests seen so far.
        ASSERT_TRUE(until([&] { return backend.requests().size() >= count; }))
            << requestLines().join(", ").toStdString();
    }

    // Declared before the controller, so the controller is destroyed before the backend and stores
    // it uses.
    FakeBackend backend;
    MemoryCredentialStore credentials;
    MemoryPreferences preferences;
    NoPushTokens push;
    std::unique_ptr<SessionController> controller;
    std::unique_ptr<QSignalSpy> changes;
};

}  // namespace vorlen::test
