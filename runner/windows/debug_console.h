#pragma once

namespace vorlen::runner {

// Opens a console of the program's own and points the standard streams and the engine's
// logging at it, for a debugger that started the program without one.
void AttachDebugConsole();

}  // namespace vorlen::runner
