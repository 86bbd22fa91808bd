#pragma once

namespace vorlen {

// Ends what the windows left running while the application still exists: work on the global
// thread pool (picture decodes, table layers), the API's exchanges still in flight, and
// deletions posted after the event loop had stopped, such as a network manager whose HTTP
// thread would otherwise run on into the process's static teardown. Call it once the windows
// are gone, before the application goes.
void finishWorkBeforeExit();

}  // namespace vorlen
