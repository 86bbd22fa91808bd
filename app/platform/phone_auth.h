#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace vorlen {

// A phone verification that did not go through; its message is shown as it is.
class PhoneAuthException : public std::runtime_error {
public:
    explicit PhoneAuthException(QString message);

    const QString& message() const { return _message; }
    // "PhoneAuthException: <message>"
    QString toString() const;

private:
    QString _message;
};

// Proves that the user holds a phone number by a code sent to it.
class PhoneAuthenticator {
public:
    virtual ~PhoneAuthenticator() = default;
    // The identity token that registration and password reset send to the back end.
    virtual QCoro::Task<QString> verifyCode(QString code) = 0;
};

// This platform sends no codes, so every code is refused, in the language of the moment.
class PhoneAuthService final : public PhoneAuthenticator {
public:
    QCoro::Task<QString> verifyCode(QString code) override;
};

}  // namespace vorlen
