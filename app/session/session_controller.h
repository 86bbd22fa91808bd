#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

#include "app/core/observable.h"
#include "app/net/api_client.h"
#include "app/net/api_config.h"
#include "app/net/change_outcome.h"
#include "app/session/session_store.h"

namespace vorlen {

class PushTokens;

// The one holder of the signed-in state: the session (token and account), the server-held
// wallet, statistics, unread counters, play allowance, VIP state and the weekly honours board.
// Screens read it and call its operations; it notifies after every change.
//
// Operations are not serialised: two refreshes, or a refresh and a purchase, interleave at their
// waits and the last reply wins. A reply that arrives after the session it was asked for has
// ended (signed out, or another account signed in) is dropped.
class SessionController final : public Observable {
    Q_OBJECT
public:
    SessionController(SessionStore store, PushTokens& push, ApiConfig config = ApiConfig::current(),
                      std::chrono::milliseconds timeout = ApiClient::defaultTimeout,
                      QObject* parent = nullptr);
    // Over the given client, which from then on speaks with this session's token.
    SessionController(SessionStore store, PushTokens& push, std::shared_ptr<ApiClient> api,
                      QObject* parent = nullptr);

    // The client of the back end, authorised by this session's token while there is one.
    const ApiClient& api() const { return *_api; }
    const std::optional<QString>& deviceToken() const { return _deviceToken; }
    const std::optional<AuthSession>& session() const { return _session; }
    bool signedIn() const { return _session.has_value(); }
    const Wallet& wallet() const { return _wallet; }
    const std::optional<PlayerStatsView>& stats() const { return _stats; }
    bool loaded() const { return _loaded; }
    int unread() const { return _unread; }
    int unreadMessages() const { return _unreadMessages; }
    const std::optional<PlayAllowanceView>& playLimit() const { return _playLimit; }
    const HonorsBoard& honors() const { return _honors; }
    int vipGiftStock() const { return _vipGiftStock; }
    const std::optional<QDateTime>& vipUntil() const { return _vipUntil; }

    // The wallet's "diamonds", 0 when absent.
    qint64 diamonds() const;
    // The wallet's "gift:<id>", 0 when absent.
    qint64 giftStock(const QString& giftId) const;
    // Every gift held (count above 0), by gift id, in wallet order.
    Wallet _owned() const;

    // Reads the stored session at start-up, then refreshes everything.
    QCoro::Task<> loadSaved();
    QCoro::Task<> signIn(AuthSession session);
    // Wallet and statistics together, then counters, allowance, VIP, VIP gifts and honours.
    // 401 signs out; another API failure ends it silently; other failures reach the caller.
    QCoro::Task<> refresh();
    QCoro::Task<> refreshUnread();
    QCoro::Task<> refreshPlayLimit();
    QCoro::Task<> refreshVip();
    QCoro::Task<> refreshVipGifts();
    QCoro::Task<> refreshHonors();
    // A count from the server, clamped as every count the controller reads is.
    void setUnread(qint64 count);

    // Purchases and claims: the reply is applied locally (a wallet or statistics the reply lacks
    // are kept); API failures reach the caller. When the outcome is unknown (no answer, one
    // that cannot be read, a bundle or a claim without its wallet), what the server holds is
    // read back before UnconfirmedChange reaches the caller, and changeUnknown() says whether
    // that read failed.
    QCoro::Task<> claimMission(QString missionId);
    QCoro::Task<> subscribeVip(QString planId);
    // Whether the server suggests VIP; false when signed out.
    QCoro::Task<bool> buyTicket(QString ticketId);
    QCoro::Task<> claimTrial();
    QCoro::Task<> buyGiftBundle(QString bundleId);

    // A purchase or claim's outcome is unknown and no read of what it touched has succeeded
    // since: the wallet, the allowance and the VIP state held are not checked, and nothing
    // should be bought or claimed on them. Read again on its own a few times, and by
    // checkAgain; a refresh begun after the change that reads them all settles it too.
    bool changeUnknown() const { return _outcome.unknown(); }
    bool checkingChange() const { return _outcome.checking(); }
    void checkAgain() { _outcome.checkAgain(); }

    // A gift sent at the table to `recipients` people, taken as the server takes it: the VIP
    // allowance for a VIP gift, else the stock first and diamonds at `price` each for the rest;
    // nothing when that does not suffice (the server refuses). Keeps the owned counts the gift
    // sheet shows true until the next refresh reads them.
    void spendGift(const QString& giftId, int recipients);

    // The same session with a changed account (a new avatar).
    QCoro::Task<> updatePlayer(AccountPlayer account);
    QCoro::Task<> signOut();
    void dispose();

Q_SIGNALS:
    // The server refused the session's token (a 401 to any request, a socket refused for it)
    // and the session was signed out for it. Once per session, however many refusals arrive.
    void expired();

private:
    // Taken when an operation starts; still current while this controller lives and the same
    // session holds. Every change of session starts a new generation.
    struct Ticket {
        QPointer<SessionController> self;
        quint64 generation;
        bool current() const { return self && self->_generation == generation; }
    };
    Ticket ticket() { return {this, _generation}; }
    void startSession(std::optional<AuthSession> session);
    // Notifies, then throws what a store step threw.
    QCoro::Task<> storeStep(QCoro::Task<> step);
    // What `change` gives, counted while it runs and settled through the session's outcome;
    // throws its failure (UnconfirmedChange when its outcome is unknown).
    template <typename T>
    QCoro::Task<T> sent(QCoro::Task<T> change, const char* operation);
    // What a purchase or claim may have changed, read again: the wallet and statistics, the
    // allowance and the VIP state. Whether every read succeeded.
    QCoro::Task<bool> readBack();
    // The wallet and statistics together; whether both were read. 401 signs out; a failure that
    // is not an answer reaches the caller.
    QCoro::Task<bool> readWalletAndStats();
    QCoro::Task<bool> readPlayLimit();
    QCoro::Task<bool> readVip();
    // Counts a change out; the last of changes that overlapped reads the wallet again.
    void endChange();
    // Everything read again from the server; its failures are swallowed.
    QCoro::Task<> refreshQuietly();
    // Applies what `request` gives while its session holds, then notifies; swallows failures.
    // Whether it applied.
    template <typename T, typename Apply>
    QCoro::Task<bool> quietly(QCoro::Task<T> request, Apply apply);
    QCoro::Task<> _registerDevice();
    void onDeviceToken(const QString& token);
    void onTokenRejected(const QString& token);
    // Signs the refused session out, unless that has already begun.
    QCoro::Task<> endRefused();
    void rewriteAllowance(std::optional<QDateTime> passUntil, bool clearGrace, bool trialGone);

    std::shared_ptr<ApiClient> _api;
    SessionStore _store;
    PushTokens& _push;
    QMetaObject::Connection _tokenSubscription;
    QMetaObject::Connection _rejections;
    std::optional<QString> _deviceToken;
    std::optional<AuthSession> _session;
    Wallet _wallet;
    std::optional<PlayerStatsView> _stats;
    bool _loaded = false;
    int _unread = 0;
    int _unreadMessages = 0;
    std::optional<PlayAllowanceView> _playLimit;
    HonorsBoard _honors;
    int _vipGiftStock = 0;
    std::optional<QDateTime> _vipUntil;
    quint64 _generation = 0;
    int _changesInFlight = 0;  // of this session, awaiting their answers
    bool _changesOverlapped = false;
    std::optional<quint64> _endingGeneration;  // the refused session being signed out
    ChangeOutcome _outcome;
};

}  // namespace vorlen
