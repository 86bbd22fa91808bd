/*
 * Holds the phone exception's message and a phone service that refuses every code.
 */
#include "app/platform/phone_auth.h"

#include "app/l10n/app_localizations.h"

namespace vorlen {

PhoneAuthException::PhoneAuthException(QString message)
    : std::runtime_error(message.toStdString()), _message(std::move(message)) {}

QString PhoneAuthException::toString() const {
    return QStringLiteral("PhoneAuthException: ") + _message;
}

QCoro::Task<QString> PhoneAuthService::verifyCode(QString) {
    // Thrown inside the coroutine, so the refusal reaches the caller when it awaits the task; the
    // co_return below is never reached.
    throw PhoneAuthException(tr2(u"Aucun code n'a encore été envoyé", u"لم يُرسَل رمزٌ بعد"));
    co_return {};
}

}  // namespace vorlen
