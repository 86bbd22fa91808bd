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
    // `unsent`: no reply came because the request never left (see connectionFailed).
    ApiException(int status, QString error, bool unsent = false);

    int status() const { return _status; }
    const QString& error() const { return _error; }
    // Nothing of the request was written: the server cannot have acted on it.
    bool unsent() const { return _unsent; }
    // "ApiException(<status>): <error>"
    QString toString() const;

private:
    int _status;
    QString _error;
    bool _unsent;
};

// Whether a request that got no reply may have reached the server.
enum class Delivery {
    unsent,    // refused, never connected or never written: nothing was applied
    uncertain  // something went out: the server may have acted on it
};

// A server that could not be reached (status 0), with its text in the current language.
ApiException connectionFailed(Delivery delivery = Delivery::uncertain);

// A change the server may have applied although its answer was lost.
class UnconfirmedChange : public std::runtime_error {
public:
    UnconfirmedChange() : std::runtime_error("the outcome of the change is unknown") {}
};

// The status of a failure that is an ApiException (0: no reply arrived); nothing for any
// other failure, or for none.
std::optional<int> apiStatus(const std::exception_ptr& failure);

// Whether a failed change may still have been applied: no answer came to a request that left
// (status 0), the answer could not be read (any failure but an ApiException), or an
// UnconfirmedChange. A request that never left is a known failure.
bool outcomeUnknown(const std::exception_ptr& failure);

}  // namespace vorlen
