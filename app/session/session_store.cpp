#include "app/session/session_store.h"

#include <QLoggingCategory>

#include <exception>

#include "app/core/preferences.h"
#include "app/platform/credential_store.h"

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcSessionStore, "vorlen.session.store")

std::optional<AccountPlayer> readPlayer(const QString& text) {
    const Json json = parseJson(text.toStdString());
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    try {
        return decodeAccountPlayer(json);
    } catch (const std::exception&) {
        return std::nullopt;  // a member of the wrong type
    }
}

}  // namespace

const QString SessionStore::tokenKey = QStringLiteral("vorlen.auth.token");
const QString SessionStore::playerKey = QStringLiteral("vorlen.auth.player");

QCoro::Task<std::optional<AuthSession>> SessionStore::load() {
    std::optional<QString> token;
    std::optional<QString> playerText;
    bool legacy = false;
    try {
        _preferences.open();
        playerText = _preferences.text(playerKey);
        // Without an account no token could make a session: the keychain is not asked, so it is
        // neither started nor unlocked for nothing.
        if (!playerText) co_return std::nullopt;
        token = co_await _credentials.read(tokenKey);
        if (!token) {
            token = _preferences.text(tokenKey);
            legacy = token.has_value();
        }
    } catch (const std::exception&) {
        qCInfo(lcSessionStore) << "the stored session cannot be read";
        co_return std::nullopt;
    }
    if (!token) co_return std::nullopt;
    const auto player = readPlayer(*playerText);
    if (!player) {
        qCInfo(lcSessionStore) << "the stored account is not a readable JSON object";
        co_return std::nullopt;
    }
    if (legacy) co_await moveLegacyToken(*token);
    co_return AuthSession{*token, *player, false, {}};
}

QCoro::Task<> SessionStore::moveLegacyToken(QString token) {
    try {
        co_await _credentials.write(tokenKey, token);
    } catch (const std::exception&) {
        // The token stays where it was; the next sign-in's save moves it.
        qCInfo(lcSessionStore) << "the stored token could not be moved to protected storage";
        co_return;
    }
    try {
        _preferences.remove(tokenKey);
    } catch (const std::exception&) {
        qCInfo(lcSessionStore) << "the old copy of the stored token could not be removed";
    }
}

QCoro::Task<> SessionStore::save(AuthSession session) {
    co_await _credentials.write(tokenKey, session.token);
    _preferences.open();
    _preferences.remove(tokenKey);
    _preferences.setText(playerKey, QString::fromUtf8(toJsonBytes(session.player.toJson())));
}

QCoro::Task<> SessionStore::clear() {
    std::exception_ptr first;
    try {
        co_await _credentials.remove(tokenKey);
    } catch (...) {
        first = std::current_exception();
    }
    for (const QString& key : {tokenKey, playerKey}) {
        try {
            _preferences.open();
            _preferences.remove(key);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace vorlen
