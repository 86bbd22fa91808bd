#pragma once

#include <QString>

#include <stdexcept>

namespace vorlen {

// The one failure of the API: the HTTP status (0 when no reply arrived) and the server's error
// code word or a built-in French or Arabic text.
class ApiException : public std::runtime_error {
public:
    ApiException(int status, QString error);

    int status() const { return _status; }
    const QString& error() const { return _error; }
    // "ApiException(<status>): <error>"
    QString toString() const;

private:
    int _status;
    QString _error;
};

// A server that could not be reached, with its text in the current language.
ApiException connectionFailed();

}  // namespace vorlen
