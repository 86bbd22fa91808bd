#pragma once

namespace vorlen {

// Inside a catch block: logs the failure being handled, which the operation then swallows.
void logSwallowedFailure(const char* operation);

}  // namespace vorlen
