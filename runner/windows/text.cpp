/*
 * Converts UTF-16 text from the Windows API into UTF-8, chiefly the process's command-line
 * arguments.
 */
#include "text.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace vorlen::runner {

std::string WideToUtf8(const wchar_t* text) {
    if (!text) return {};
    const int needed =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    // The count includes the terminating zero: 1 is the empty text, 0 a failure.
    if (needed <= 1) return {};
    std::string result(static_cast<size_t>(needed - 1), '\0');
    // Passing the length without the zero means no terminator is written, so a buffer of needed -
    // 1 fits exactly: L"é" gives needed 3 and two bytes written.
    const int written =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(wcslen(text)),
                            result.data(), needed - 1, nullptr, nullptr);
    if (written == 0) return {};
    return result;
}

std::vector<std::string> ArgumentsUtf8(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** split = CommandLineToArgvW(commandLine, &count);
    if (!split) return {};
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program name.
    for (int i = 1; i < count; ++i) arguments.push_back(WideToUtf8(split[i]));
    LocalFree(split);
    return arguments;
}

std::vector<std::string> CommandLineArgumentsUtf8() {
    return ArgumentsUtf8(GetCommandLineW());
}

}  // namespace vorlen::runner
