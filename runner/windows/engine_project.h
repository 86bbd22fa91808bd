#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlen::runner {

// What the engine starts from: where the assets, the ICU data and the compiled application are,
// which entry point to call (empty: the engine's default) and with which arguments.
struct EngineProject {
    std::wstring assetsPath;
    std::wstring icuDataPath;
    std::wstring appPath;
    std::string entryPoint;
    std::vector<std::string> arguments;
    std::int32_t options[3] = {0, 0, 0};
};

// The folder that holds the running program, whatever the working directory is.
std::wstring ProgramFolder();

// The project for the "data" folder beside the program. The paths are absolute: a relative one
// would be looked up in the working directory, which could load someone else's module.
EngineProject ProjectForDataFolder(const std::wstring& programFolder,
                                   std::vector<std::string> arguments);

}  // namespace vorlen::runner
