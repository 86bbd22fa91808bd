#include "app/session/session_store.h"

#include <QLoggingCategory>

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "app/core/preferences.h"
#include "app/core/scheduler.h"
#include "app/core/spawn.h"
#include "app/platform/credential_store.h"
#include "app/session/stored_session_limit.h"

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

// Settles a wait on a task or a time limit, whichever comes first.
struct Race {
    bool settled = false;
    bool inTime = false;
    std::exception_ptr failure;
    std::coroutine_handle<> waiting;

    void settle(bool finished) {
        if (std::exchange(settled, true)) return;
        inTime = finished;
        if (waiting) std::exchange(waiting, {}).resume();
    }
};

// Waits for a race to settle. It holds no share of the race: GCC 12 may destroy the temporaries
// of a co_await expression twice.
struct RaceWait {
    Race* race;
    bool await_ready() const { return race->settled; }
    void await_suspend(std::coroutine_handle<> handle) const { race->waiting = handle; }
    void await_resume() const {}
};

QCoro::Task<> runInto(QCoro::Task<> task, std::shared_ptr<Race> race) {
    try {
        co_await std::move(task);
    } catch (...) {
        if (race->settled) throw;  // nobody waits any more: spawn's log is where it goes
        race->failure = std::current_exception();
    }
    race->settle(true);
}

// True when `task` ended within `limitMs` (its failure is thrown then); false when the time ran
// out first, and the task goes on to its end by itself.
QCoro::Task<bool> endedWithin(QCoro::Task<> task, qint64 limitMs) {
    auto race = std::make_shared<Race>();
    spawn(runInto(std::move(task), race), "a late keychain write");
    TimerHandle limit = Scheduler::instance().after(limitMs, [race] { race->settle(false); });
    const RaceWait settled{race.get()};
    co_await settled;
    limit.cancel();
    if (race->failure) std::rethrow_exception(race->failure);
    co_return race->inTime;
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
    // A keychain that never answers must not hold the sign-in; the session goes on in memory,
    // and the token is stored if the keychain answers later.
    if (!co_await endedWithin(_credentials.write(tokenKey, session.token), kStoredSessionLimitMs))
        qCInfo(lcSessionStore) << "the keychain does not answer: the session is kept in memory";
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
