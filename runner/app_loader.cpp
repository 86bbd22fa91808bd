/*
 * Finds the program's folder and runs the application from the shared library in its data folder.
 * runApp checks the folder, then the file, then the file's ELF layout, and only then dlopens the
 * library and calls its exported entry point with the caller's arguments. Each failure fills
 * `error` and returns kLoadFailure. Once loaded, the entry's own return value is passed straight
 * through.
 */
#include "app_loader.h"

#include <dlfcn.h>

#include <system_error>

#include "library_check.h"

namespace vorlen::runner {
namespace {

constexpr const char* kAppLibrary = "libapp.so";
using EntryPoint = int (*)(int, char**);

}  // namespace

std::filesystem::path programDir() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When /proc/self/exe cannot be read, the working directory stands in for the program's
    // folder.
    return ec ? std::filesystem::current_path() : self.parent_path();
}

int runApp(const std::filesystem::path& programDir, std::vector<char*> args, std::string& error) {
    const auto dataDir = programDir / "data";
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) {
        error = "The folder \"data\" is missing beside the program (" + dataDir.string() + ").";
        return kLoadFailure;
    }
    const auto library = dataDir / kAppLibrary;
    if (!std::filesystem::is_regular_file(library, ec)) {
        error = "The application library is missing: " + library.string();
        return kLoadFailure;
    }
    if (const std::string defect = libraryDefect(library); !defect.empty()) {
        error = "The application library could not be loaded: " + defect + " (" + library.string() +
                ").";
        return kLoadFailure;
    }
    // The app stays loaded until the process ends: Qt keeps static state in it.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error =
            "The application library could not be loaded: " + std::string(why ? why : "unknown");
        return kLoadFailure;
    }
    auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, kEntryPoint));
    if (!entry) {
        error = "The application library has no entry point \"" + std::string(kEntryPoint) + "\".";
        return kLoadFailure;
    }
    // The entry gets argv in the C convention, with a null after the last argument while argc
    // counts only the real ones: two arguments give a vector of three and argc 2.
    args.push_back(nullptr);
    return entry(static_cast<int>(args.size()) - 1, args.data());
}

}  // namespace vorlen::runner
