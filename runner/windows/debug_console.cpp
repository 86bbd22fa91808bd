/*
 * Allocates a console and reopens stdout and stderr on it, then resyncs the C++ streams and the
 * engine's output. Without a new console it does nothing.
 */
#include "debug_console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "engine/engine_api.h"

namespace vorlen::runner {

void AttachDebugConsole() {
    if (!AllocConsole()) return;
    FILE* stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio(true);
    VorlenResyncOutputStreams();
}

}  // namespace vorlen::runner
