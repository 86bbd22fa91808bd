/*
 * Table tests for converting UTF-16 text to UTF-8, and for splitting a command line into UTF-8
 * arguments without the program name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text.h"

namespace vorlen::runner {
namespace {

TEST(WideToUtf8, ConvertsValidTextAndEmptiesInvalidText) {
    // Null and empty input give an empty string. A trailing high surrogate or a leading low
    // surrogate with no partner empties the whole result rather than leaving part of it.
    const struct {
        const wchar_t* wide;
        std::string utf8;
    } cases[] = {
        {nullptr, ""},
        {L"", ""},
        {L"--seed=7", "--seed=7"},
        {L"\x0641\x0648\x0631\x0644\x0646", "\xD9\x81\xD9\x88\xD8\xB1\xD9\x84\xD9\x86"},
        {L"\xD83C\xDCCF joker", "\xF0\x9F\x83\x8F joker"},
        {L"ab\xD83C", ""},
        {L"\xDC00x", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideToUtf8(c.wide), c.utf8) << (c.wide ? "case" : "null");
    }
}

TEST(ArgumentsUtf8, SplitsTheCommandLineWithoutTheProgramName) {
    using Arguments = std::vector<std::string>;
    // The program name is dropped even when it is quoted and holds spaces, and "" gives an empty
    // argument. Backslash-quote gives a literal quote, and the backslashes before a closing quote
    // are halved. An argument that fails to convert becomes empty but keeps its place among the
    // others.
    const struct {
        const wchar_t* commandLine;
        Arguments arguments;
    } cases[] = {
        {L"vorlen.exe", {}},
        {L"\"C:\\Program Files\\Vorlen\\vorlen.exe\" --a \"b c\"", {"--a", "b c"}},
        {L"vorlen.exe \"\" x", {"", "x"}},
        {L"vorlen.exe say\\\"hi\\\" \"C:\\dir\\\\\"", {"say\"hi\"", "C:\\dir\\"}},
        {L"vorlen.exe \x0641\x0648\x0631 --lang=ar", {"\xD9\x81\xD9\x88\xD8\xB1", "--lang=ar"}},
        {L"vorlen.exe before \xD83C after", {"before", "", "after"}},
    };
    for (const auto& c : cases) {
        // For the command line with an unpaired surrogate, this failure note prints as empty.
        EXPECT_EQ(ArgumentsUtf8(c.commandLine), c.arguments) << WideToUtf8(c.commandLine);
    }
}

}  // namespace
}  // namespace vorlen::runner
