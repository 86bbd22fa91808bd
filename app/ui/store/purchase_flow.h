#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "app/core/settled.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/still_shown.h"

namespace vorlen {

class SessionController;
class StateView;

// The texts of a failed purchase or claim: one for the answer `status` names (402, too few
// diamonds), one for any other answer or a request that never left, and two for a change the
// server may have applied: once what it touched was read back, and while it could not be (the
// purchase texts when empty).
struct FailureTexts {
    int status;
    QString named;
    QString refused;
    QString unconfirmed = {};
    QString unchecked = {};
};

// What a screen says of a purchase or claim. Read when the result comes, so that the result
// is told in the language in use then. An empty text says nothing (the screen shows the result
// otherwise, as a dialog that closes).
struct PurchaseTexts {
    std::function<QString()> done;
    std::function<FailureTexts()> failed;
};

// The purchases and claims of a screen (the store, VIP, missions), from the press to the result
// shown. While one runs its item is busy (the screen is synced at once, and again when the item
// is free). Its result is a short message: the screen's text for success, its text for the
// server's answer or for a request that never left, or, when the answer was lost or could not
// be read, that the change could not be confirmed. Then the item stays busy, and nothing may
// start, until the session has read back what the change touched: the result says whether it
// has, and once a later read succeeds the flow says so and goes on. Nothing of the screen is
// touched once it has gone. The session replaces the wallet from the answer.
class PurchaseFlow {
public:
    // One purchase at a time on the whole screen, or one per item.
    enum class Overlap { none, perItem };

    // Opening on a session whose last change is not checked reads it back again.
    PurchaseFlow(Screen& screen, SessionController& session, Overlap overlap);
    // For a view that is not a screen (a dialog): `sync` redraws it at once, and its results
    // stay `resultMs`.
    PurchaseFlow(QWidget& view, SessionController& session, std::function<void()> sync,
                 Overlap overlap, qint64 resultMs);
    ~PurchaseFlow();
    PurchaseFlow(const PurchaseFlow&) = delete;
    PurchaseFlow& operator=(const PurchaseFlow&) = delete;

    // Whether a purchase of `id` may start now.
    bool mayStart(const QString& id) const;
    // Whether anything may be bought: nothing is on a wallet not read since a lost answer, and
    // the screen shows its controls off meanwhile.
    bool walletChecked() const;
    // The items whose purchase runs.
    const QSet<QString>& running() const { return _running; }
    // The item whose purchase runs, for a screen of one purchase at a time.
    std::optional<QString> current() const;

    // A change of the session is unknown and no read of it runs: the screen says that what it
    // touched could not be checked (uncheckedText) and offers checkAgain.
    bool offersCheck() const;
    QString uncheckedText() const;
    // Reads back again; false when every change is known.
    bool checkAgain();
    // For a screen whose body is off while a change of the session is unknown: shows on `view`
    // the unchecked text with `retryText`, and a spinner while that retry (or a read of the
    // session's own after it) runs. False when every change is known.
    bool showUnchecked(StateView* view, const QString& retryText);

    // What the screen does with a result while its item is still busy (a suggestion, a
    // reload): it gets how the request ended and the status of a failure's answer (nothing
    // when it succeeded or no answer came). After a lost answer it runs once the session has
    // read back what the change touched.
    template <typename T>
    using Then = std::function<QCoro::Task<>(const Settled<T>& end, std::optional<int> status)>;

    // Runs the purchase of `id` with `request`, already running; `operation` names it in the
    // log. The screen has checked mayStart.
    template <typename T>
    QCoro::Task<> run(QString id, QCoro::Task<T> request, const char* operation,
                      PurchaseTexts texts, std::type_identity_t<Then<T>> then = {});

private:
    // A change whose outcome waits for the session's read-back: what runs once it is known.
    struct Pending {
        QString id;
        std::function<FailureTexts()> failed;
        std::function<QCoro::Task<>()> then;
    };

    void take(const QString& id);
    // Whether the result waits for a read-back; after one that failed, keeps the item busy.
    bool holdUnchecked(const QString& id, const std::exception_ptr& failure,
                       const PurchaseTexts& texts, std::function<QCoro::Task<>()> then);
    // Goes on with the changes held, once the session has read back.
    void onSessionChanged();
    QCoro::Task<> goOn(Pending pending);
    // Shows the result; gives the status of a failure's answer.
    std::optional<int> tell(const std::exception_ptr& failure, const char* operation,
                            const PurchaseTexts& texts) const;
    void release(const QString& id);

    QWidget& _view;
    SessionController& _session;
    std::function<void()> _syncNow;
    std::function<void()> _scheduleSync;
    Overlap _overlap;
    qint64 _resultMs;
    QSet<QString> _running;
    QList<Pending> _pending;
    bool _sawUnknown = false;  // the session's changeUnknown when last seen
    bool _sawChecking = false;
    bool _offeredCheck = false;  // showUnchecked offers the retry until the change is known
    QMetaObject::Connection _watch;
};

template <typename T>
QCoro::Task<> PurchaseFlow::run(QString id, QCoro::Task<T> request, const char* operation,
                                PurchaseTexts texts, std::type_identity_t<Then<T>> then) {
    take(id);
    const StillShown shown(&_view);
    auto ending = settled(std::move(request));
    const Settled<T> end = co_await std::move(ending);
    if (!shown) co_return;
    const std::optional<int> status = tell(end.failure, operation, texts);
    std::function<QCoro::Task<>()> thenLater;
    if (then) thenLater = [then, end] { return then(end, std::nullopt); };
    if (holdUnchecked(id, end.failure, texts, std::move(thenLater))) co_return;
    if (then) {
        auto next = then(end, status);
        co_await std::move(next);
        if (!shown) co_return;
    }
    release(id);
}

}  // namespace vorlen
