#pragma once

#include <QCoro/QCoroTask>

#include <optional>

#include "app/net/account/account_records.h"

namespace vorlen {

class CredentialStore;
class Preferences;

// The signed-in session kept across runs: the bearer token in the protected credential storage
// and the account, as JSON text, in the preferences. Both must be there for a session to exist.
class SessionStore {
public:
    static const QString tokenKey;   // "vorlen.auth.token"
    static const QString playerKey;  // "vorlen.auth.player"

    SessionStore(CredentialStore& credentials, Preferences& preferences)
        : _credentials(credentials), _preferences(preferences) {}

    // The stored session, nothing when a part is missing or unreadable; nothing is removed then.
    // A token still left in the preferences by an older version is moved into the protected
    // storage at once; if that cannot be done, everything stays as it was.
    QCoro::Task<std::optional<AuthSession>> load();
    // Writes the token (dropping an old preferences copy), then the account. Failures throw. A
    // keychain silent past the stored-session limit is not waited for: its write runs on alone.
    QCoro::Task<> save(AuthSession session);
    // Removes the token from both stores and the account; every removal is tried, and the first
    // failure is thrown afterwards.
    QCoro::Task<> clear();

private:
    QCoro::Task<> moveLegacyToken(QString token);

    CredentialStore& _credentials;
    Preferences& _preferences;
};

}  // namespace vorlen
