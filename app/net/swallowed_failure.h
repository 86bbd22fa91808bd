#pragma once

#include <exception>
#include <optional>

namespace vorlen {

// Logs a failure that the operation swallows (a reply that could not be read, a lost
// connection); inside a catch block, the failure being handled.
void logSwallowedFailure(const char* operation,
                         const std::exception_ptr& failure = std::current_exception());

// The HTTP status of an API failure; nothing for none or for any other failure (a reply that
// could not be read, a lost connection), which is logged under `operation`.
std::optional<int> apiStatusOf(const std::exception_ptr& failure, const char* operation);

}  // namespace vorlen
