/*
 * Runs the built vorlen.exe as a child process with the fake engine and checks the record it
 * leaves, its exit code and its output. The first test starts the program from a working folder
 * holding a planted data\app.dll. It checks that every data path comes from the program's own
 * folder, and that each command-line argument arrives as UTF-8, including one that cannot convert.
 * It also checks that the window was placed where placeWindow puts it in the work area. The second
 * test checks that a refusing engine ends the program with code 1 and the failure message.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "engine_project.h"
#include "fake_engine_record.h"
#include "plugin_registrant.h"
#include "runner/window_placement.h"
#include "text.h"

namespace vorlen::runner {
namespace {

using testing::ChildOutcome;
using testing::FakeEngineRecord;
using testing::RunChild;

ChildOutcome RunProgram(const std::wstring& arguments, const std::wstring& folder) {
    // The child runs from `folder` as its working directory.
    return RunChild(ProgramFolder() + L"\\vorlen.exe", arguments, folder);
}

// A working directory with a planted data\app.dll that must never be used.
std::wstring ElsewhereFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"vorlen_elsewhere";
    // If the folders already exist these calls fail and the existing folders are reused.
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"\\data").c_str(), nullptr);
    // CREATE_ALWAYS leaves an empty file, replacing any old one; the handle is closed at once.
    CloseHandle(CreateFileW((folder + L"\\data\\app.dll").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, 0, nullptr));
    return folder;
}

TEST(Program, StartedElsewhereFindsItsDataHandsOverItsArgumentsAndExitsZero) {
    FakeEngineRecord record(L"close");
    const ChildOutcome outcome =
        RunProgram(L"--a \"b c\" \"\xD83C\" \x0641\x0648\x0631", ElsewhereFolder());
    EXPECT_EQ(outcome.exitCode, 0u) << outcome.output;

    // The expected paths are built from the program folder, never from the working folder.
    const std::string data = WideToUtf8(ProgramFolder().c_str()) + "\\data\\";
    EXPECT_EQ(record.Starting("app"),
              (std::vector<std::string>{"app " + data + "app.dll", "app-found 1"}));
    EXPECT_EQ(record.Starting("assets "), std::vector<std::string>{"assets " + data + "assets"});
    EXPECT_EQ(record.Starting("icu "), std::vector<std::string>{"icu " + data + "icudtl.dat"});
    EXPECT_EQ(record.Starting("argument"),
              (std::vector<std::string>{"arguments 4", "argument [--a]", "argument [b c]",
                                        "argument []", "argument [\xD9\x81\xD9\x88\xD8\xB1]"}));
    EXPECT_EQ(record.Starting("plugin ").size(), kNativePlugins.size());
    EXPECT_EQ(record.Starting("frame "), std::vector<std::string>{"frame top-visible=0"});
    EXPECT_EQ(record.Starting("shown "), std::vector<std::string>{"shown top-visible=1"});
    EXPECT_EQ(record.Starting("destroy "), std::vector<std::string>{"destroy quit-pending=0"});

    // Placed from the work area, at the system DPI of this prefix (96).
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const auto place = placeWindow({area.left, area.top, area.right, area.bottom}, 1.0);
    // The record gives the placement as "x,y widthxheight".
    EXPECT_EQ(record.Starting("window "),
              std::vector<std::string>{"window " + std::to_string(place.x) + "," +
                                       std::to_string(place.y) + " " + std::to_string(place.width) +
                                       "x" + std::to_string(place.height)});
}

TEST(Program, RefusingEngineEndsWithItsMessageAndExitCodeOne) {
    FakeEngineRecord record(L"refuse");
    const ChildOutcome outcome = RunProgram(L"", ProgramFolder());
    EXPECT_EQ(outcome.exitCode, 1u);
    // The message only has to appear somewhere in the child's output.
    EXPECT_NE(outcome.output.find("Failed to create view controller."), std::string::npos)
        << outcome.output;
    // The "refused" line shows that the engine took its refusal path.
    EXPECT_EQ(record.Starting("refused"), std::vector<std::string>{"refused"});
}

}  // namespace
}  // namespace vorlen::runner
