/*
 * Keeps the signed-in session and what is read for it: wallet, stats, play allowance, VIP state
 * and gift stock, unread counts and the public honours board. It saves the session through
 * SessionStore and reads the rest through the shared ApiClient. Every asynchronous step takes a
 * Ticket before it awaits and drops its result once that ticket is no longer current; startSession
 * increments _generation on each sign-in or sign-out. Changes go through sent(), which counts
 * overlapping changes and passes each one to _outcome. _outcome settles uncertain results with
 * readBack. Push token refreshes and rejected tokens are connected in the constructor, and dispose
 * disconnects them.
 */
#include "app/session/session_controller.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "app/core/scheduler.h"
#include "app/core/spawn.h"
#include "app/game/gift_catalogue.h"
#include "app/net/api_exception.h"
#include "app/net/rejected_tokens.h"
#include "app/platform/push_tokens.h"
#include "app/session/stored_session_limit.h"

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcSession, "vorlen.session")

int toInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// Gift stocks live in the wallet itself, under "gift:" followed by the gift's id.
const QString kGiftPrefix = QStringLiteral("gift:");

// The wallet's entry under `key` (the first one, which countOf reads), added when absent.
void setCount(Wallet& wallet, const QString& key, qint64 count) {
    for (auto& [name, value] : wallet) {
        if (name == key) {
            value = count;
            return;
        }
    }
    wallet.append({key, count});
}

// A success that names no wallet cannot be told from one whose body was lost.
bool namesWallet(const MissionClaim& claim) {
    return claim.wallet.has_value();
}
bool namesWallet(const std::optional<Wallet>& wallet) {
    return wallet.has_value();
}

template <typename T>
QCoro::Task<T> withWallet(QCoro::Task<T> request) {
    // Turns a reply without a wallet into a thrown UnconfirmedChange, so callers can dereference
    // the wallet without checking.
    T reply = co_await std::move(request);
    if (!namesWallet(reply)) throw UnconfirmedChange();
    co_return reply;
}

}  // namespace

// Delegates to the other constructor with a new client built from config and timeout.
SessionController::SessionController(SessionStore store, PushTokens& push, ApiConfig config,
                                     std::chrono::milliseconds timeout, QObject* parent)
    : SessionController(store, push, std::make_shared<ApiClient>(std::move(config), timeout),
                        parent) {}

SessionController::SessionController(SessionStore store, PushTokens& push,
                                     std::shared_ptr<ApiClient> api, QObject* parent)
    : Observable(parent),
      _api(std::move(api)),
      _store(store),
      _push(push),
      _outcome([this] { return readBack(); }, [this] { notify(); }) {
    // The client may outlive this controller in a test's hands: then it speaks for nobody.
    _api->authoriseWith([self = QPointer<SessionController>(this)]() -> std::optional<QString> {
        // No token while signed out or once the controller is gone.
        if (!self || !self->_session) return std::nullopt;
        return self->_session->token;
    });
    _tokenSubscription =
        connect(&_push, &PushTokens::tokenRefreshed, this, &SessionController::onDeviceToken);
    // Queued: a refusal is reported from inside a reply or a socket frame, whose owner the
    // sign-out may close.
    _rejections = connect(&RejectedTokens::instance(), &RejectedTokens::rejected, this,
                          &SessionController::onTokenRejected, Qt::QueuedConnection);
}

qint64 SessionController::diamonds() const {
    return decode::countOf(_wallet, QStringLiteral("diamonds"));
}

qint64 SessionController::giftStock(const QString& giftId) const {
    return decode::countOf(_wallet, kGiftPrefix + giftId);
}

// Keeps only gift entries with a positive count and strips their prefix: {"gift:rose",3},
// {"gift:lily",0}, {"diamonds",50} gives {"rose",3}.
Wallet SessionController::_owned() const {
    Wallet owned;
    for (const auto& [key, count] : _wallet) {
        if (key.startsWith(kGiftPrefix) && count > 0) {
            owned.append({key.mid(kGiftPrefix.size()), count});
        }
    }
    return owned;
}

void SessionController::startSession(std::optional<AuthSession> session) {
    _session = std::move(session);
    // A new generation makes every ticket taken before it stale. The change counters reset because
    // changes of the earlier session no longer call endChange.
    ++_generation;
    _changesInFlight = 0;
    _changesOverlapped = false;
    _outcome.forget();
}

QCoro::Task<> SessionController::storeStep(QCoro::Task<> step) {
    QPointer<SessionController> self(this);
    std::exception_ptr failure;
    try {
        co_await std::move(step);
    } catch (...) {
        failure = std::current_exception();
    }
    // Listeners learn of the change in memory even when it could not be stored.
    if (self) notify();
    if (failure) std::rethrow_exception(failure);
}

void SessionController::onDeviceToken(const QString& token) {
    // Kept even while signed out, so a later signOut can remove it from the server.
    _deviceToken = token;
    if (_session) spawn(_api->putDeviceToken(token), "device token");
}

void SessionController::onTokenRejected(const QString& token) {
    // A token of an earlier session is nobody's now.
    if (!_session || _session->token != token) return;
    spawn(endRefused(), "refused session");
}

QCoro::Task<> SessionController::endRefused() {
    // _endingGeneration makes several refusals of one session lead to a single sign-out.
    if (!_session || _endingGeneration == _generation) co_return;
    _endingGeneration = _generation;
    qCInfo(lcSession) << "the server no longer accepts the session: signing out";
    QPointer<SessionController> self(this);
    std::exception_ptr failure;
    try {
        co_await signOut();
    } catch (...) {
        failure = std::current_exception();
    }
    // Once signed out, so that nothing a closing screen resumes (presence) takes the token again.
    if (self) Q_EMIT expired();
    if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> SessionController::loadSaved() {
    QPointer<SessionController> self(this);
    // Taken before the read, so any sign-in or sign-out during the read makes it stale.
    const Ticket untouched = ticket();
    // Loaded once, at the read's end or at its time limit; the honours board needs no session.
    const auto markLoaded = [self] {
        // Runs at most once, from whichever comes first: the timer or the end of the read.
        if (!self || self->_loaded) return;
        self->_loaded = true;
        self->notify();
        spawn(self->refreshHonors(), "honours");
    };
    // When the store is slow, the UI starts signed out after kStoredSessionLimitMs; a session read
    // later still starts below.
    TimerHandle limit = Scheduler::instance().after(kStoredSessionLimitMs, [markLoaded] {
        qCInfo(lcSession) << "the stored session is still being read: starting signed out";
        markLoaded();
    });
    std::optional<AuthSession> stored = co_await _store.load();
    if (!self) co_return;
    limit.cancel();
    if (stored && !untouched.current()) {
        qCInfo(lcSession) << "the stored session came after a sign-in or out and is dropped";
        co_return;
    }
    if (stored) startSession(std::move(stored));
    // markLoaded has already run, so without this the late session would not reach listeners.
    if (_loaded && _session) notify();
    markLoaded();
    if (!_session) co_return;
    const Ticket started = ticket();
    co_await refresh();
    // The device is registered only if the session that was refreshed is still the current one.
    if (!started.current()) co_return;
    co_await _registerDevice();
}

QCoro::Task<> SessionController::signIn(AuthSession session) {
    // The session starts in memory before it is stored; storeStep notifies even if saving fails.
    startSession(session);
    const Ticket started = ticket();
    co_await storeStep(_store.save(std::move(session)));
    if (!started.current()) co_return;
    co_await refresh();
    if (!started.current()) co_return;
    co_await _registerDevice();
}

QCoro::Task<> SessionController::refresh() {
    if (!_session) co_return;
    const Ticket started = ticket();
    // Wallet, allowance and VIP state read after a change of unknown outcome settle it.
    const std::optional<quint64> readStart = _outcome.readStarts();
    // No network, a server failure: keep what we have.
    if (!co_await readWalletAndStats() || !started.current()) co_return;

    // Unread counts, allowance and VIP are read one after another, each behind a ticket check.
    co_await refreshUnread();
    if (!started.current()) co_return;
    const bool allowanceRead = co_await readPlayLimit();
    if (!started.current()) co_return;
    const bool vipRead = co_await readVip();
    if (!started.current()) co_return;
    if (allowanceRead && vipRead) _outcome.readSucceeded(readStart);
    // The VIP gift stock is read only while VIP is active.
    if (_vipUntil) {
        co_await refreshVipGifts();
        if (!started.current()) co_return;
    }
    co_await refreshHonors();
}

QCoro::Task<bool> SessionController::readWalletAndStats() {
    if (!_session) co_return false;
    const Ticket started = ticket();

    // Both requests run at once; both are waited for, whatever the first one gives.
    auto walletRequest = _api->wallet();
    auto statsRequest = _api->stats();
    std::optional<Wallet> wallet;
    std::optional<PlayerStatsView> stats;
    std::exception_ptr walletError;
    std::exception_ptr statsError;
    try {
        wallet = co_await std::move(walletRequest);
    } catch (...) {
        walletError = std::current_exception();
    }
    try {
        stats = co_await std::move(statsRequest);
    } catch (...) {
        statsError = std::current_exception();
    }
    if (!started.current()) co_return false;

    // A 401 on either request means the server refuses the session, so it is ended.
    if (apiStatus(walletError) == 401 || apiStatus(statsError) == 401) {
        co_await endRefused();
        co_return false;
    }
    for (const auto& error : {walletError, statsError}) {
        // An error with no API status is rethrown. An API error ends in false and leaves the
        // wallet and stats as they were.
        if (error && !apiStatus(error)) std::rethrow_exception(error);
    }
    if (walletError || statsError) co_return false;

    // Both are assigned only when both requests succeeded, so wallet and stats always come from
    // the same round.
    _wallet = std::move(*wallet);
    _stats = std::move(*stats);
    notify();
    co_return true;
}

QCoro::Task<> SessionController::refreshUnread() {
    if (!_session) co_return;
    const Ticket started = ticket();
    const std::optional<qint64> notifications = co_await _api->unreadCount();
    if (!started.current()) co_return;
    const std::optional<qint64> messages = co_await _api->unreadMessages();
    if (!started.current()) co_return;
    bool changed = false;
    // A count that cannot be read leaves the old one; listeners are told only when a count
    // changed.
    if (notifications && toInt(*notifications) != _unread) {
        _unread = toInt(*notifications);
        changed = true;
    }
    if (messages && toInt(*messages) != _unreadMessages) {
        _unreadMessages = toInt(*messages);
        changed = true;
    }
    if (changed) notify();
}

template <typename T, typename Apply>
QCoro::Task<bool> SessionController::quietly(QCoro::Task<T> request, Apply apply) {
    const Ticket started = ticket();
    try {
        T value = co_await std::move(request);
        if (!started.current()) co_return false;
        apply(value);
        notify();
        co_return true;
    } catch (const std::exception&) {
        // The state stays as it was.
    }
    co_return false;
}

QCoro::Task<> SessionController::refreshPlayLimit() {
    co_await readPlayLimit();
}

QCoro::Task<bool> SessionController::readPlayLimit() {
    if (!_session) co_return false;
    auto request = _api->playLimit();
    auto applying = quietly(std::move(request), [this](PlayAllowanceView& allowance) {
        _playLimit = std::move(allowance);
    });
    co_return co_await std::move(applying);
}

QCoro::Task<> SessionController::refreshVip() {
    co_await readVip();
}

QCoro::Task<bool> SessionController::readVip() {
    if (!_session) co_return false;
    auto request = _api->vipStatus();
    auto applying = quietly(std::move(request), [this](VipStatus& status) {
        // An inactive status clears the VIP end. An empty wallet in the reply keeps the current
        // wallet.
        _vipUntil = status.active ? status.until : std::nullopt;
        if (!status.wallet.isEmpty()) _wallet = std::move(status.wallet);
    });
    co_return co_await std::move(applying);
}

QCoro::Task<> SessionController::refreshVipGifts() {
    if (!_session) co_return;
    auto request = _api->vipGiftStock();
    co_await quietly(std::move(request), [this](qint64 stock) { _vipGiftStock = toInt(stock); });
}

QCoro::Task<> SessionController::refreshHonors() {
    // Public: fetched signed out too, and kept across a change of session.
    QPointer<SessionController> self(this);
    try {
        HonorsBoard board = co_await _api->honors();
        if (!self) co_return;
        _honors = std::move(board);
        notify();
    } catch (const std::exception&) {
    }
}

void SessionController::setUnread(qint64 count) {
    // Compares the clamped value, so a repeated count does not notify.
    if (toInt(count) == _unread) return;
    _unread = toInt(count);
    notify();
}

QCoro::Task<> SessionController::_registerDevice() {
    if (!_session) co_return;
    const Ticket started = ticket();
    try {
        const std::optional<QString> device = co_await _push.requestToken();
        // The token is kept and sent only for the session that asked for it; any std::exception
        // here is ignored.
        if (!device || !started.current()) co_return;
        _deviceToken = device;
        co_await _api->putDeviceToken(*device);
    } catch (const std::exception&) {
    }
}

void SessionController::rewriteAllowance(std::optional<QDateTime> passUntil, bool clearGrace,
                                         bool trialGone) {
    // Before the allowance has been read there is nothing to rewrite. Otherwise play is allowed,
    // the bonus is zeroed, and grace and trial are dropped only when asked.
    if (!_playLimit) return;
    PlayAllowanceView allowance = *_playLimit;
    allowance.canPlay = true;
    allowance.passUntil = std::move(passUntil);
    if (clearGrace) allowance.graceUntil.reset();
    if (trialGone) allowance.trialAvailable = false;
    allowance.bonus = 0;
    _playLimit = std::move(allowance);
}

template <typename T>
QCoro::Task<T> SessionController::sent(QCoro::Task<T> change, const char* operation) {
    const Ticket started = ticket();
    // Two purchases at once: the count reaches 2 and _changesOverlapped is set; the wallet is read
    // again when the second one ends.
    if (++_changesInFlight > 1) _changesOverlapped = true;
    auto settling = _outcome.settle(std::move(change), operation);
    Settled<T> end = co_await std::move(settling);
    // A change from an earlier session does not decrement the counter that startSession reset.
    if (started.current()) endChange();
    // endChange has already run, so a failed change still counts as finished.
    if (end.failure) std::rethrow_exception(end.failure);
    co_return std::move(*end.value);
}

QCoro::Task<bool> SessionController::readBack() {
    if (!_session) co_return false;
    const Ticket started = ticket();
    // Wallet and stats, then allowance, then VIP; the first failure or stale ticket ends in false.
    bool read = co_await readWalletAndStats();
    if (!read || !started.current()) co_return false;
    read = co_await readPlayLimit();
    if (!read || !started.current()) co_return false;
    read = co_await readVip();
    co_return read&& started.current();
}

void SessionController::endChange() {
    // Each answer carries the wallet as the server had it then, and answers to changes that
    // overlapped may be read in any order: the last one read may be the older. Once they have
    // all come, the wallet is read again; that read starts now, so it ends after the caller
    // has applied its answer.
    if (--_changesInFlight == 0 && std::exchange(_changesOverlapped, false)) {
        qCInfo(lcSession) << "changes overlapped: reading the wallet again";
        spawn(refreshQuietly(), "wallet after overlapping changes");
    }
}

QCoro::Task<> SessionController::refreshQuietly() {
    try {
        co_await refresh();
    } catch (const std::exception& e) {
        qCInfo(lcSession) << "refresh failed:" << e.what();
    }
}

QCoro::Task<> SessionController::claimMission(QString missionId) {
    if (!_session) co_return;
    const Ticket started = ticket();
    MissionClaim claim =
        co_await sent(withWallet(_api->claimMission(std::move(missionId))), "mission claim");
    if (!started.current()) co_return;
    // withWallet guarantees the wallet is present; stats are replaced only when the reply carries
    // them.
    _wallet = std::move(*claim.wallet);
    if (claim.stats) _stats = std::move(claim.stats);
    notify();
}

QCoro::Task<> SessionController::subscribeVip(QString planId) {
    if (!_session) co_return;
    const Ticket started = ticket();
    VipSubscription subscription =
        co_await sent(_api->subscribeVip(std::move(planId)), "VIP subscription");
    if (!started.current()) co_return;
    // The wallet is optional here. The pass runs to the VIP end, and grace and the trial are kept.
    if (subscription.wallet) _wallet = std::move(*subscription.wallet);
    _vipUntil = subscription.until;
    rewriteAllowance(subscription.until, false, false);
    notify();
}

QCoro::Task<bool> SessionController::buyTicket(QString ticketId) {
    if (!_session) co_return false;
    const Ticket started = ticket();
    TicketPurchase purchase =
        co_await sent(_api->buyTicket(std::move(ticketId)), "ticket purchase");
    // The server's suggestion is returned even when the session changed meanwhile.
    if (!started.current()) co_return purchase.suggestVip;
    if (purchase.wallet) _wallet = std::move(*purchase.wallet);
    rewriteAllowance(purchase.passUntil, true, true);
    notify();
    co_return purchase.suggestVip;
}

QCoro::Task<> SessionController::claimTrial() {
    if (!_session) co_return;
    const Ticket started = ticket();
    const QDateTime passUntil = co_await sent(_api->claimTrial(), "trial claim");
    if (!started.current()) co_return;
    // The trial is marked used; any grace period stays.
    rewriteAllowance(passUntil, false, true);
    notify();
}

QCoro::Task<> SessionController::buyGiftBundle(QString bundleId) {
    if (!_session) co_return;
    const Ticket started = ticket();
    std::optional<Wallet> wallet =
        co_await sent(withWallet(_api->buyGiftBundle(std::move(bundleId))), "bundle purchase");
    if (!started.current()) co_return;
    _wallet = std::move(*wallet);
    notify();
}

// Deducts a gift sent to recipients locally, all or nothing. A VIP gift draws on _vipGiftStock. A
// catalogue gift uses owned stock first and pays the rest in diamonds. Stock 2, 5 recipients and
// price 10: 2 from stock and 30 diamonds, only if at least 30 are held. Unknown ids change
// nothing.
void SessionController::spendGift(const QString& giftId, int recipients) {
    if (!_session || recipients <= 0) return;
    const auto vip =
        std::find_if(vipGiftCatalogue().begin(), vipGiftCatalogue().end(),
                     [&](const VipGiftItem& g) { return giftId == QLatin1String(g.id); });
    if (vip != vipGiftCatalogue().end()) {
        if (_vipGiftStock < recipients) return;
        _vipGiftStock -= recipients;
        notify();
        return;
    }
    const auto item =
        std::find_if(giftCatalogue().begin(), giftCatalogue().end(),
                     [&](const GiftItem& g) { return giftId == QLatin1String(g.id); });
    if (item == giftCatalogue().end()) return;
    // A negative stock counts as none owned.
    const qint64 owned = std::min<qint64>(std::max<qint64>(giftStock(giftId), 0), recipients);
    const qint64 toPay = (recipients - owned) * item->price;
    if (toPay > diamonds()) return;
    if (owned > 0) setCount(_wallet, kGiftPrefix + giftId, giftStock(giftId) - owned);
    if (toPay > 0) setCount(_wallet, QStringLiteral("diamonds"), diamonds() - toPay);
    notify();
}

QCoro::Task<> SessionController::updatePlayer(AccountPlayer account) {
    if (!_session) co_return;
    // The same session goes on: refreshes in flight for it stay valid.
    _session = AuthSession{_session->token, std::move(account), false, {}};
    co_await storeStep(_store.save(*_session));
}

QCoro::Task<> SessionController::signOut() {
    QPointer<SessionController> self(this);
    // Removal from the server is awaited uncaught, so its failure ends signOut before anything is
    // cleared; a push removal failure is ignored.
    if (_session && _deviceToken) {
        co_await _api->removeDeviceToken(*_deviceToken);
        if (!self) co_return;
    }
    try {
        co_await _push.removeToken();
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    _deviceToken.reset();
    // State is cleared in memory before the store is cleared, and storeStep notifies whatever the
    // store does.
    startSession(std::nullopt);
    _wallet.clear();
    _stats.reset();
    _unread = 0;
    _unreadMessages = 0;
    co_await storeStep(_store.clear());
}

void SessionController::dispose() {
    // Stops further push and rejection signals before _outcome forgets its pending work.
    disconnect(_tokenSubscription);
    disconnect(_rejections);
    _outcome.forget();
    Observable::dispose();
}

}  // namespace vorlen
