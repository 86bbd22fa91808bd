#pragma once

#include <string>
#include <vector>

namespace vorlen::runner {

// UTF-16 to UTF-8; null, empty or invalid text (an unpaired surrogate) gives "".
std::string WideToUtf8(const wchar_t* text);

// The arguments of a Windows command line after the program name, in UTF-8; an argument that
// cannot be converted stays in its place as "".
std::vector<std::string> ArgumentsUtf8(const wchar_t* commandLine);

// ArgumentsUtf8 of this process's command line.
std::vector<std::string> CommandLineArgumentsUtf8();

}  // namespace vorlen::runner
