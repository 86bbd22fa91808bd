#pragma once

#include <QObject>

#include <functional>

namespace vorlen {

// Calls `close` on the event loop when the system asks the program to end (SIGTERM, SIGINT or
// SIGHUP: a session logging out, a service manager, Ctrl+C), so that it ends as a closed window
// does, with its files written and its connections closed, instead of dying in the middle of
// them. A second request while the first is handled ends the program at once, as it would have
// without this. Once; lives as long as `context`. Does nothing where there are no such signals.
void closeOnTerminationRequest(QObject* context, std::function<void()> close);

}  // namespace vorlen
