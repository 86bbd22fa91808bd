/*
 * Exercises SessionStore, which splits a login session across two backends: the token goes to the
 * credential store and the account goes to preferences as JSON text. Each test runs the
 * asynchronous save, load or clear call to completion with runSync. It then inspects the in-memory
 * fakes' stored values, recorded operations and writes. The fakes' failReads, failWrites,
 * failRemovals and writesBeforeFailure switches inject failures. This pins down what each call
 * does when one backend fails, and where a legacy token kept in preferences ends up.
 */
#include <gtest/gtest.h>

#include "app/core/memory_preferences.h"
#include "app/platform/memory_credential_store.h"
#include "app/session/session_store.h"
#include "tests/support/run_sync.h"

namespace vorlen {
namespace {

using test::runSync;

// Expected serialized account. Save must produce exactly this text, so the member order and the
// empty avatarUrl are part of what is checked. The load tests also reuse it as a well-formed
// stored account.
const QString kPlayer = QStringLiteral(
    R"({"id":"p1","tag":"VR-7","phone":"+22236000000","displayName":"سالم","countryCode":"MR","city":"Atar","avatarUrl":""})");

// Each test gets fresh fakes. The store member is declared after both fakes, so it is constructed
// with references to members that are already built.
class SessionStoreTest : public ::testing::Test {
protected:
    MemoryCredentialStore credentials;
    MemoryPreferences preferences;
    SessionStore store{credentials, preferences};
};

TEST_F(SessionStoreTest, SaveKeepsTheTokenOnlyInProtectedStorageAndTheAccountInOrder) {
    // A leftover plain token in preferences shows that save removes it rather than keeping two
    // copies.
    preferences.values.insert(SessionStore::tokenKey, "old-plain-token");
    AccountPlayer player;
    player.id = "p1";
    player.tag = "VR-7";
    player.phone = "+22236000000";
    player.displayName = QStringLiteral("سالم");
    player.countryCode = "MR";
    player.city = "Atar";
    // The session is saved with isNew set and a welcome entry, yet the load below gets neither
    // back, so only the token and the account are persisted.
    runSync(store.save(AuthSession{"tok-1", player, true, {{"diamonds", 50}}}));

    EXPECT_EQ(credentials.values.value(SessionStore::tokenKey), "tok-1");
    EXPECT_FALSE(preferences.values.contains(SessionStore::tokenKey));
    EXPECT_EQ(preferences.values.value(SessionStore::playerKey).toString(), kPlayer);

    const auto loaded = runSync(store.load());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->token, "tok-1");
    EXPECT_EQ(loaded->player, player);
    EXPECT_FALSE(loaded->isNew);
    EXPECT_TRUE(loaded->welcome.isEmpty());
}

// What start-up finds in the two stores, and whether it makes a session. Nothing is removed
// when it does not.
TEST_F(SessionStoreTest, LoadNeedsAReadableTokenAndAccount) {
    // Fields left out default to false, so most cases expect no session and inject no read
    // failure.
    struct Case {
        const char* name;
        std::optional<QString> token;
        std::optional<QString> player;
        bool failCredentialReads = false;
        bool failPreferenceReads = false;
        bool expectSession = false;
    };
    // An empty object still gives a session, so load checks the JSON shape and member types rather
    // than requiring members. A read failure in either backend gives no session.
    const Case cases[] = {
        {"both", "tok", kPlayer, false, false, true},
        {"token only", "tok", std::nullopt},
        {"account only", std::nullopt, kPlayer},
        {"account not JSON", "tok", "{id: p1"},
        {"account a JSON list", "tok", "[1, 2]"},
        {"account member of the wrong type", "tok", R"({"id": 7})"},
        {"empty account object", "tok", "{}", false, false, true},
        {"keychain unreadable", "tok", kPlayer, true, false},
        {"preferences unreadable", "tok", kPlayer, false, true},
    };
    // Each case builds its own stores, so recorded operations from one case cannot leak into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCredentialStore keys;
        MemoryPreferences prefs;
        if (c.token) keys.values.insert(SessionStore::tokenKey, *c.token);
        if (c.player) prefs.values.insert(SessionStore::playerKey, *c.player);
        keys.failReads = c.failCredentialReads;
        prefs.failReads = c.failPreferenceReads;
        SessionStore loader(keys, prefs);
        const auto session = runSync(loader.load());
        EXPECT_EQ(session.has_value(), c.expectSession);
        // Unchanged sizes confirm that load never deletes an unusable token or account.
        EXPECT_EQ(keys.values.size(), c.token ? 1 : 0);
        EXPECT_EQ(prefs.values.size(), c.player ? 1 : 0);
        // No account, no session: the keychain is not woken for the token.
        EXPECT_EQ(keys.operations.isEmpty(), !c.player || c.failPreferenceReads);
    }
}

// With an account present and the token only in preferences, load returns that token. It also
// copies the token into the credential store and removes it from preferences at once, keeping the
// account.
TEST_F(SessionStoreTest, ALegacyPlainTokenMovesToProtectedStorageAtOnce) {
    preferences.values.insert(SessionStore::tokenKey, "legacy-tok");
    preferences.values.insert(SessionStore::playerKey, kPlayer);
    const auto session = runSync(store.load());
    ASSERT_TRUE(session);
    EXPECT_EQ(session->token, "legacy-tok");
    EXPECT_EQ(credentials.values.value(SessionStore::tokenKey), "legacy-tok");
    EXPECT_FALSE(preferences.values.contains(SessionStore::tokenKey));
    EXPECT_TRUE(preferences.values.contains(SessionStore::playerKey));
}

TEST_F(SessionStoreTest, ALegacyTokenStaysWhereItWasWhenTheProtectedWriteFails) {
    preferences.values.insert(SessionStore::tokenKey, "legacy-tok");
    preferences.values.insert(SessionStore::playerKey, kPlayer);
    // The protected write fails, yet load still returns the session. Preferences records no write,
    // so the legacy token is not removed when it could not be copied.
    credentials.failWrites = true;
    const auto session = runSync(store.load());
    ASSERT_TRUE(session);
    EXPECT_EQ(session->token, "legacy-tok");
    EXPECT_TRUE(credentials.values.isEmpty());
    EXPECT_EQ(preferences.values.value(SessionStore::tokenKey).toString(), "legacy-tok");
    EXPECT_TRUE(preferences.writes.isEmpty());

    // The next save still moves it.
    credentials.failWrites = false;
    runSync(store.save(*session));
    EXPECT_EQ(credentials.values.value(SessionStore::tokenKey), "legacy-tok");
    EXPECT_FALSE(preferences.values.contains(SessionStore::tokenKey));
}

TEST_F(SessionStoreTest, SaveFailuresReachTheCaller) {
    // A default player is used because the failure paths do not depend on the account's content.
    const AuthSession session{"tok", {}, false, {}};
    credentials.failWrites = true;
    EXPECT_THROW(runSync(store.save(session)), CredentialStoreError);
    EXPECT_TRUE(preferences.values.isEmpty());  // nothing half-written after the token failed

    credentials.failWrites = false;
    preferences.writesBeforeFailure = 1;  // the legacy removal passes, the account fails
    // Together with the first half, this fixes save's order: the token first, then removal of the
    // legacy preferences key, then the account write. Each failure surfaces as its backend's
    // exception type.
    EXPECT_THROW(runSync(store.save(session)), PreferencesError);
}

// Clear attempts every removal even after one throws. When the credential removal fails, both
// preference keys are still gone. When a preference removal fails, the credential token is still
// gone.
TEST_F(SessionStoreTest, ClearTriesEveryRemovalAndReportsTheFirstFailure) {
    credentials.values.insert(SessionStore::tokenKey, "tok");
    preferences.values.insert(SessionStore::tokenKey, "legacy");
    preferences.values.insert(SessionStore::playerKey, kPlayer);
    credentials.failRemovals = true;
    EXPECT_THROW(runSync(store.clear()), CredentialStoreError);
    EXPECT_TRUE(preferences.values.isEmpty());
    EXPECT_FALSE(runSync(store.load()));  // no account, so no session at the next start

    credentials.failRemovals = false;
    preferences.values.insert(SessionStore::playerKey, kPlayer);
    // Zero makes the fake's first preference change fail, which here is a removal during clear.
    preferences.writesBeforeFailure = 0;
    EXPECT_THROW(runSync(store.clear()), PreferencesError);
    EXPECT_TRUE(credentials.values.isEmpty());
}

}  // namespace
}  // namespace vorlen
