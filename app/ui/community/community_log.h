#pragma once

namespace vorlen {

// Inside a catch block: logs, as a warning of "vorlen.community", a failure that the screen
// handles without a message of its own (a reply that could not be read, say).
void logCommunityFailure(const char* what);

}  // namespace vorlen
