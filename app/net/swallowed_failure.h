#pragma once

#include <exception>

namespace vorlen {

// Logs a failure that the operation swallows (a reply that could not be read, a lost
// connection); inside a catch block, the failure being handled.
void logSwallowedFailure(const char* operation,
                         const std::exception_ptr& failure = std::current_exception());

}  // namespace vorlen
