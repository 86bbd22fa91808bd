/*
 * Runs the application from the program's folder, prints any load failure to stderr, and returns
 * the app's exit code or kLoadFailure.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app_loader.h"

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string error;
    const int code = vorlen::runner::runApp(vorlen::runner::programDir(), std::move(args), error);
    if (!error.empty()) std::cerr << "Vorlen: " << error << '\n';
    return code;
}
