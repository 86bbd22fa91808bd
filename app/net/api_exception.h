#pragma once

#include <QString>

#include <exception>
#include <optional>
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

// A change the server may have applied although its answer was lost.
class UnconfirmedChange : public std::runtime_error {
public:
    UnconfirmedChange() : std::runtime_error("the outcome of the change is unknown") {}
};

// The status of a failure that is an ApiException (0: no reply arrived); nothing for any
// other failure, or for none.
std::optional<int> apiStatus(const std::exception_ptr& failure);

// Whether a failed change may still have been applied: no answer came (status 0), the answer
// could not be read (any failure but an ApiException), or an UnconfirmedChange.
bool outcomeUnknown(const std::exception_ptr& failure);

}  // namespace vorlen
