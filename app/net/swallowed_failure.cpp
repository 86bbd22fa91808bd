/*
 * Turns a failure an operation swallows into one info line under "vorlen.api", and lets callers
 * keep API statuses while everything else is only logged.
 */
#include "app/net/swallowed_failure.h"

#include <QLoggingCategory>

#include <exception>

#include "app/net/api_exception.h"

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcSwallowed, "vorlen.api")

}  // namespace

void logSwallowedFailure(const char* operation, const std::exception_ptr& failure) {
    // A null pointer means no failure, so nothing is logged.
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        qCInfo(lcSwallowed) << operation << "failed:" << error.what();
    } catch (...) {
        qCInfo(lcSwallowed) << operation << "failed";
    }
}

std::optional<int> apiStatusOf(const std::exception_ptr& failure, const char* operation) {
    const std::optional<int> status = apiStatus(failure);
    // Logged only when there is no status; a null failure returns early inside.
    if (!status) logSwallowedFailure(operation, failure);
    return status;
}

}  // namespace vorlen
