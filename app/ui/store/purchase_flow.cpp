#include "app/ui/store/purchase_flow.h"

#include <QLoggingCategory>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_exception.h"
#include "app/net/swallowed_failure.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/state_view.h"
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

// What to say of a change of unknown outcome once what it touched was read back, or while it
// could not be.
QString checkedTextOf(const FailureTexts& failed) {
    return failed.unconfirmed.isEmpty() ? unconfirmedPurchaseText() : failed.unconfirmed;
}
QString uncheckedTextOf(const FailureTexts& failed) {
    return failed.unchecked.isEmpty() ? uncheckedPurchaseText() : failed.unchecked;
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
    // Before watching: the view is still being made, and shows what it finds once it is.
    session.checkAgain();
    _sawUnknown = session.changeUnknown();
    _sawChecking = session.checkingChange();
    _watch =
        QObject::connect(&session, &Observable::changed, &view, [this] { onSessionChanged(); });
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

bool PurchaseFlow::offersCheck() const {
    return _session.changeUnknown() && !_session.checkingChange();
}

QString PurchaseFlow::uncheckedText() const {
    // A change made elsewhere is told as a purchase.
    return _pending.isEmpty() ? uncheckedPurchaseText() : uncheckedTextOf(_pending.last().failed());
}

bool PurchaseFlow::checkAgain() {
    if (!_session.changeUnknown()) return false;
    _session.checkAgain();
    return true;
}

bool PurchaseFlow::showUnchecked(StateView* view, const QString& retryText) {
    if (!_session.changeUnknown()) {
        _offeredCheck = false;
        return false;
    }
    // The first read-back belongs to the purchase, whose control shows it.
    if (!offersCheck()) {
        if (!_offeredCheck) return false;
        view->showLoading();
        return true;
    }
    _offeredCheck = true;
    view->showError(uncheckedText(), retryText, Icon::wifiOff);
    return true;
}

bool PurchaseFlow::holdUnchecked(const QString& id, const std::exception_ptr& failure,
                                 const PurchaseTexts& texts, std::function<QCoro::Task<>()> then) {
    if (!outcomeUnknown(failure) || !_session.changeUnknown()) return false;
    _pending.append({id, texts.failed, std::move(then)});
    return true;
}

void PurchaseFlow::onSessionChanged() {
    // The controls follow whether purchases may start, and the body whether a read runs.
    const bool unknownFlipped = std::exchange(_sawUnknown, _session.changeUnknown()) != _sawUnknown;
    if (std::exchange(_sawChecking, _session.checkingChange()) != _sawChecking || unknownFlipped)
        _scheduleSync();
    if (_pending.isEmpty() || _session.changeUnknown()) return;
    for (Pending& pending : std::exchange(_pending, {})) {
        showPurchaseResult(&_view, checkedTextOf(pending.failed()), kUnconfirmedResultMs);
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
        showPurchaseResult(&_view, checked ? checkedTextOf(failed) : uncheckedTextOf(failed),
                           kUnconfirmedResultMs);
        return std::nullopt;
    }
    // An answer of the server, or a request that never left (status 0): either way nothing
    // changed, and the screen's refused text says so.
    const auto status = apiStatusOf(failure, operation);
    showPurchaseResult(&_view, status == failed.status ? failed.named : failed.refused, _resultMs);
    return status;
}

}  // namespace vorlen
