#include "app/ui/store/purchase_flow.h"

#include <QLoggingCategory>

#include "app/l10n/app_localizations.h"
#include "app/net/api_exception.h"
#include "app/net/swallowed_failure.h"
#include "app/ui/kit/messenger.h"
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

PurchaseFlow::PurchaseFlow(Screen& screen, Overlap overlap)
    : _view(screen),
      _syncNow([&screen] { screen.syncNow(); }),
      _scheduleSync([&screen] { screen.scheduleSync(); }),
      _overlap(overlap),
      _resultMs(kPurchaseResultMs) {}

PurchaseFlow::PurchaseFlow(QWidget& view, std::function<void()> sync, Overlap overlap,
                           qint64 resultMs)
    : _view(view), _syncNow(sync), _scheduleSync(sync), _overlap(overlap), _resultMs(resultMs) {}

bool PurchaseFlow::mayStart(const QString& id) const {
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

std::optional<int> PurchaseFlow::tell(const std::exception_ptr& failure, const char* operation,
                                      const PurchaseTexts& texts) const {
    if (!failure) {
        showPurchaseResult(&_view, texts.done(), _resultMs);
        return std::nullopt;
    }
    const FailureTexts failed = texts.failed();
    if (outcomeUnknown(failure)) {
        qCInfo(purchaseLog) << operation << "could not be confirmed";
        showPurchaseResult(
            &_view, failed.unconfirmed.isEmpty() ? unconfirmedPurchaseText() : failed.unconfirmed,
            kUnconfirmedResultMs);
        return std::nullopt;
    }
    const auto status = apiStatusOf(failure, operation);
    if (status == failed.status) {
        showPurchaseResult(&_view, failed.named, _resultMs);
    } else if (status) {
        showPurchaseResult(&_view, failed.refused, _resultMs);
    } else {
        showPurchaseResult(&_view, tr2(u"Connexion impossible", u"تعذّر الاتّصال"), _resultMs);
    }
    return status;
}

}  // namespace vorlen
