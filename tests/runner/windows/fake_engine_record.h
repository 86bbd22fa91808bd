/*
 * Tells the fake engine, through two process environment variables, where to write its record and
 * how to behave, and reads that record back. The record file sits in the temp folder, named after
 * the current test, and is deleted both before and after the test so its lines belong to that test
 * alone. PumpUntil runs this thread's message loop so window events reach the engine while a test
 * waits for a condition.
 */
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace vorlen::runner::testing {

// Points the fake engine at a fresh record file and a mode for the length of a test.
class FakeEngineRecord {
public:
    explicit FakeEngineRecord(const wchar_t* mode) {
        wchar_t folder[MAX_PATH];
        // GetTempPathW returns the folder with a trailing backslash, so the file name is appended
        // directly.
        GetTempPathW(MAX_PATH, folder);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Each char of the test name is widened one by one, which keeps ASCII test names
        // unchanged.
        _path = std::wstring(folder) + L"vorlen_fake_engine_" +
                std::wstring(test->name(), test->name() + std::strlen(test->name())) + L".txt";
        // This removes any file left by an earlier run.
        DeleteFileW(_path.c_str());
        SetEnvironmentVariableW(L"VORLEN_FAKE_ENGINE_RECORD", _path.c_str());
        SetEnvironmentVariableW(L"VORLEN_FAKE_ENGINE_MODE", mode);
    }
    ~FakeEngineRecord() {
        // Passing nullptr removes the variable rather than setting it empty.
        SetEnvironmentVariableW(L"VORLEN_FAKE_ENGINE_RECORD", nullptr);
        SetEnvironmentVariableW(L"VORLEN_FAKE_ENGINE_MODE", nullptr);
        DeleteFileW(_path.c_str());
    }

    // The file is reread on every call; a missing file yields an empty vector.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream file(_path.c_str());
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    // The record lines that start with `prefix`.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& line : Lines()) {
            // rfind with start 0 matches only at the start of the line, so this is a starts-with
            // test.
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }

private:
    std::wstring _path;
};

// Runs this thread's messages until `done` holds or `milliseconds` pass.
template <typename Done>
bool PumpUntil(Done done, ULONGLONG milliseconds = 5000) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!done()) {
        if (GetTickCount64() > end) return false;
        // This waits up to 50 ms for input so the loop does not spin, then drains every queued
        // message before done() is checked again. The deadline is checked only between rounds, so
        // a timeout can run about 50 ms late.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

}  // namespace vorlen::runner::testing
