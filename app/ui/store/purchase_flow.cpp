#include "app/ui/store/purchase_flow.h"

#include <QLoggingCategory>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_exception.h"
#include "app/net/swallowed_failure.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/unconfirmed_change.h"
#include "app/ui/store/store_common.h"

namespace vorlen {

namespace {

Q_LOGGING_CATEGORY(purchaseLog, "vorlen.store")

// The results stay 2 s, behind a message still showing.
constexpr qint64 kPurchaseResultMs = 2000;
// Longer: the user should read it before buying again.
constexpr qint64 kUnconfirmedResultMs = 4000;

void showPurchaseResult(const QWidget* widget, const QString& text, qint64 durationMs) {
    if (!text.isEmpty()) Messenger::of(widget).bar(text, durationMs, false);
}

}  // namespace

PurchaseFlow::PurchaseFlow(Screen& screen, SessionController& session, Overlap overlap)
    : PurchaseFlow(
          screen, session, [&screen] { screen.syncNow(); }, overlap, kPurchaseResultMs) {
    _scheduleSync = [&screen] { screen.scheduleSync(); };
}

PurchaseFlow::PurchaseFlow(QWidget& view, SessionController& session, std::function<void()> sync,
                           Overlap overlap, qint64 resultMs)
    : _view(view),
      _session(session),
      _syncNow(sync),
      _scheduleSync(sync),
      _overlap(overlap),
      _resultMs(resultMs) {
    _sawUnknown = session.changeUnknown();
    _watch =
        QObject::connect(&session, &Observable::changed, &view, [this] { onSessionChanged(); });
    session.checkAgain();
}

PurchaseFlow::~PurchaseFlow() {
    QObject::disconnect(_watch);
}

bool PurchaseFlow::walletChecked() const {
    return !_session.changeUnknown();
}

bool PurchaseFlow::mayStart(const QString& id) const {
    if (!walletChecked()) return false;
    return _overlap == Overlap::perItem ? !_running.contains(id) : _running.isEmpty();
}

std::optional<QString> PurchaseFlow::current() const {
    if (_running.isEmpty()) return std::nullopt;
    return *_running.begin();
}

void PurchaseFlow::take(const QString& id) {
    _running.insert(id);
    _syncNow();
}

void PurchaseFlow::release(const QString& id) {
    _running.remove(id);
    _scheduleSync();
}

bool PurchaseFlow::holdUnchecked(const QString& id, const std::exception_ptr& failure,
                                 const PurchaseTexts& texts, std::function<QCoro::Task<>()> then) {
    if (!outcomeUnknown(failure) || !_session.changeUnknown()) return false;
    const FailureTexts failed = texts.failed();
    _pending.append({id,
                     failed.unconfirmed.isEmpty() ? unconfirmedPurchaseText() : failed.unconfirmed,
                     std::move(then)});
    return true;
}

void PurchaseFlow::onSessionChanged() {
    // The controls follow whether purchases may start.
    if (std::exchange(_sawUnknown, _session.changeUnknown()) != _sawUnknown) _scheduleSync();
    if (_pending.isEmpty() || _session.changeUnknown()) return;
    for (Pending& pending : std::exchange(_pending, {})) {
        showPurchaseResult(&_view, pending.checkedText, kUnconfirmedResultMs);
        spawn(goOn(std::move(pending)), "purchase read back");
    }
}

QCoro::Task<> PurchaseFlow::goOn(Pending pending) {
    const StillShown shown(&_view);
    if (pending.then) {
        auto next = pending.then();
        co_await std::move(next);
        if (!shown) co_return;
    }
    release(pending.id);
}

std::optional<int> PurchaseFlow::tell(const std::exception_ptr& failure, const char* operation,
                                      const PurchaseTexts& texts) const {
    if (!failure) {
        showPurchaseResult(&_view, texts.done(), _resultMs);
        return std::nullopt;
    }
    const FailureTexts failed = texts.failed();
    if (outcomeUnknown(failure)) {
        // Up to date only once a read has succeeded.
        const bool checked = !_session.changeUnknown();
        qCInfo(purchaseLog) << operation << "could not be confirmed; read back:" << checked;
        const QString& text = checked ? failed.unconfirmed : failed.unchecked;
        showPurchaseResult(&_view,
                           !text.isEmpty() ? text
                           : checked       ? unconfirmedPurchaseText()
                                           : uncheckedPurchaseText(),
                           kUnconfirmedResultMs);
        return std::nullopt;
    }
    const auto status = apiStatusOf(failure, operation);
    if (const auto refusal = refusalOf(failure); refusal && refusal->unsent()) {
        showPurchaseResult(&_view, refusal->error(), _resultMs);  // nothing was sent
    } else if (status == failed.status) {
        showPurchaseResult(&_view, failed.named, _resultMs);
    } else if (status) {
        showPurchaseResult(&_view, failed.refused, _resultMs);
    } else {
        showPurchaseResult(&_view, tr2(u"Connexion impossible", u"تعذّر الاتّصال"), _resultMs);
    }
    return status;
}

}  // namespace vorlen
