#include "app/net/api_exception.h"

namespace vorlen {

ApiException::ApiException(int status, QString error)
    : std::runtime_error((QStringLiteral("ApiException(") + QString::number(status) +
                          QStringLiteral("): ") + error)
                             .toStdString()),
      _status(status),
      _error(std::move(error)) {}

QString ApiException::toString() const {
    return QString::fromStdString(what());
}

}  // namespace vorlen
