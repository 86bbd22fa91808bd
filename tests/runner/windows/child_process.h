/*
 * A Windows test helper. RunChild starts a program without a console and sends its standard output
 * and error into one pipe. It reads everything the program writes, waits up to 30 s for it to end
 * and returns the exit code and the output together.
 */
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace vorlen::runner::testing {

struct ChildOutcome {
    // This value stays if the child never started.
    DWORD exitCode = 0xFFFFFFFF;
    std::string output;  // standard output and error together
};

// Runs `program` with `arguments` in the working directory `folder`, without a console, and
// waits for it.
inline ChildOutcome RunChild(const std::wstring& program, const std::wstring& arguments,
                             const std::wstring& folder) {
    // The handles are inheritable so the child receives the pipe's write end.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, &inherit, 0);
    // The read end is made non-inheritable so the child does not hold it.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = writeEnd;
    startup.hStdOutput = writeEnd;
    // The program path is quoted so it may contain spaces; arguments are appended exactly as
    // given.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    ChildOutcome outcome;
    const BOOL started =
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                       nullptr, folder.c_str(), &startup, &process);
    // The parent closes its copy of the write end, so ReadFile sees the pipe end once the child
    // closes its copy; without this the read loop would never finish.
    CloseHandle(writeEnd);
    if (!started) {
        ADD_FAILURE() << "the child did not start: " << GetLastError();
        CloseHandle(readEnd);
        return outcome;
    }
    char buffer[512];
    DWORD read = 0;
    // Output is read to the end before waiting, so the child never blocks on a full pipe. The loop
    // stops when ReadFile fails or reads 0 bytes.
    while (ReadFile(readEnd, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        outcome.output.append(buffer, read);
    }
    // The 30 s wait starts only once output has ended. A child still running then is killed with
    // exit code 99.
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 99);
        ADD_FAILURE() << "the child did not end";
    }
    GetExitCodeProcess(process.hProcess, &outcome.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(readEnd);
    return outcome;
}

}  // namespace vorlen::runner::testing
