#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorlen::runner {

// The folder of the running program itself, whatever the working directory is.
std::filesystem::path programDir();

// Loads "<programDir>/data/<app library>" and runs its entry point with the arguments.
// Returns the app's exit code, or 2 with a message on `error` when the app cannot be loaded.
int runApp(const std::filesystem::path& programDir, std::vector<char*> args, std::string& error);

inline constexpr const char* kEntryPoint = "vorlen_app_main";
inline constexpr int kLoadFailure = 2;

}  // namespace vorlen::runner
