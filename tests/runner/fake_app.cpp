// A stand-in app library for the runner's tests: writes the arguments it was given, one per
// line, to the file VORLEN_FAKE_APP_RECORD names, and answers 7.
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int vorlen_app_main(int argc, char** argv) {
    const char* path = std::getenv("VORLEN_FAKE_APP_RECORD");
    if (!path) return 1;
    FILE* file = std::fopen(path, "w");
    if (!file) return 1;
    for (int i = 0; i < argc; ++i) std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
    return argv[argc] == nullptr ? 7 : 1;
}
