#pragma once

#include <filesystem>
#include <string>

namespace vorlen::runner {

// What makes the file at `path` no whole shared library for this process (not ELF, another
// word size, cut short), or an empty text when it looks whole. dlopen maps the segments a
// file declares as they are: one reaching past the end of a truncated file kills the process
// with SIGBUS instead of failing, so the file is checked first.
std::string libraryDefect(const std::filesystem::path& path);

}  // namespace vorlen::runner
