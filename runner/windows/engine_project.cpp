/*
 * Finds the running program's folder and builds the engine project from the data folder beside it,
 * with absolute paths to the assets, the ICU data and the application module.
 */
#include "engine_project.h"

#include <windows.h>

namespace vorlen::runner {
namespace {

// The engine's own names inside data\.
constexpr wchar_t kAssetsFolder[] = L"assets";
constexpr wchar_t kIcuData[] = L"icudtl.dat";
constexpr wchar_t kAppModule[] = L"app.dll";

}  // namespace

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW fills the whole buffer when the path is cut off, so a length equal to the
    // size means retry with twice the room, for example 260 and then 520.
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

EngineProject ProjectForDataFolder(const std::wstring& programFolder,
                                   std::vector<std::string> arguments) {
    const std::wstring data = programFolder + L"\\data\\";
    EngineProject project;
    project.assetsPath = data + kAssetsFolder;
    project.icuDataPath = data + kIcuData;
    project.appPath = data + kAppModule;
    project.arguments = std::move(arguments);
    return project;
}

}  // namespace vorlen::runner
