/*
 * Holds the API's one failure type and two readers of a stored failure. apiStatus gives the HTTP
 * status of an ApiException. outcomeUnknown decides whether a failed change may still have been
 * applied. Both rethrow the stored exception to learn its type.
 */
#include "app/net/api_exception.h"

#include "app/l10n/app_localizations.h"

namespace vorlen {

// The message is built once here, so what() and toString() give, for example, "ApiException(404):
// not_found".
ApiException::ApiException(int status, QString error, bool unsent)
    : std::runtime_error((QStringLiteral("ApiException(") + QString::number(status) +
                          QStringLiteral("): ") + error)
                             .toStdString()),
      _status(status),
      _error(std::move(error)),
      _unsent(unsent) {}

QString ApiException::toString() const {
    return QString::fromStdString(what());
}

ApiException connectionFailed(Delivery delivery) {
    return ApiException(0, tr2(u"Connexion au serveur impossible", u"تعذّر الاتصال بالخادم"),
                        delivery == Delivery::unsent);
}

std::optional<int> apiStatus(const std::exception_ptr& failure) {
    if (!failure) return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e.status();
    } catch (...) {
        return std::nullopt;
    }
}

bool outcomeUnknown(const std::exception_ptr& failure) {
    if (!failure) return false;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        // A non-zero status is a reply the server gave, so it is a known outcome. Status 0 is
        // unknown unless the request never left.
        return e.status() == 0 && !e.unsent();
    } catch (...) {
        // This also catches UnconfirmedChange and any reply that could not be read.
        return true;
    }
}

}  // namespace vorlen
