/*
 * Tests the engine window against a fake engine that writes one line per event to a record file
 * and behaves by the mode named to FakeEngineRecord. Each test opens a window, then reads the
 * record by line prefix to check what the engine was given: plugins, view size, arguments, entry
 * point and options. It also checks the order of the first frame and the window being shown, and
 * the order of ending the engine and posting the quit message. The record object must be built
 * before the window so the environment is set when the engine starts.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "engine_window.h"
#include "fake_engine_record.h"
#include "plugin_registrant.h"

namespace vorlen::runner {
namespace {

using testing::FakeEngineRecord;
using testing::PumpUntil;

constexpr UINT kEngineOwnMessage = WM_APP + 7;  // the fake engine answers it with 42

// The second argument holds a space, to show that arguments arrive whole rather than split at
// spaces.
EngineProject Project() {
    return ProjectForDataFolder(ProgramFolder(), {"--a", "b c"});
}

TEST(EngineWindow, HostsTheEngineViewAndShowsAtItsFirstFrame) {
    FakeEngineRecord record(L"stay");
    EngineWindow window(Project());
    ASSERT_TRUE(window.OpenWindow(L"Vorlen", {0, 0}, {900, 700}));
    const HWND handle = window.WindowHandle();
    // The window stays hidden after opening; it is shown only once the engine has produced a
    // frame.
    EXPECT_FALSE(IsWindowVisible(handle));

    std::vector<std::string> plugins;
    // One "plugin" line is expected per native plugin, in the order of kNativePlugins.
    for (const auto name : kNativePlugins) plugins.push_back("plugin " + std::string(name));
    EXPECT_EQ(record.Starting("plugin "), plugins);
    RECT client{};
    GetClientRect(handle, &client);
    // The view is created at exactly the window's client size, written as width x height.
    EXPECT_EQ(record.Starting("create "),
              std::vector<std::string>{"create " + std::to_string(client.right) + "x" +
                                       std::to_string(client.bottom)});
    EXPECT_EQ(record.Starting("argument "),
              (std::vector<std::string>{"argument [--a]", "argument [b c]"}));
    EXPECT_EQ(record.Starting("entry "), std::vector<std::string>{"entry (default)"});
    EXPECT_EQ(record.Starting("options "), std::vector<std::string>{"options 0 0 0"});

    // Showing happens through the message loop, so messages must be pumped before the window
    // becomes visible.
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(handle) != FALSE; }));
    // The frame line was written while the top window was still hidden, and the shown line after
    // it was visible: showing follows the first frame.
    EXPECT_EQ(record.Starting("frame "), std::vector<std::string>{"frame top-visible=0"});
    EXPECT_EQ(record.Starting("shown "), std::vector<std::string>{"shown top-visible=1"});
}

TEST(EngineWindow, StaysHiddenWhileTheEngineRendersNoFrame) {
    FakeEngineRecord record(L"noframe");
    EngineWindow window(Project());
    ASSERT_TRUE(window.OpenWindow(L"Vorlen", {0, 0}, {900, 700}));
    // With no frame, PumpUntil times out after 500 ms and returns false.
    EXPECT_FALSE(PumpUntil([&] { return IsWindowVisible(window.WindowHandle()) != FALSE; }, 500));
}

TEST(EngineWindow, TheEngineSeesMessagesFirstAndHearsOfFontChanges) {
    FakeEngineRecord record(L"stay");
    EngineWindow window(Project());
    ASSERT_TRUE(window.OpenWindow(L"Vorlen", {0, 0}, {900, 700}));
    // A result of 42 shows that the engine handled the message before the window's own handling.
    EXPECT_EQ(SendMessageW(window.WindowHandle(), kEngineOwnMessage, 0, 0), 42);
    SendMessageW(window.WindowHandle(), WM_FONTCHANGE, 0, 0);
    EXPECT_EQ(record.Starting("fonts"), std::vector<std::string>{"fonts"});
}

TEST(EngineWindow, ClosingEndsTheEngineBeforeTheQuitMessage) {
    FakeEngineRecord record(L"stay");
    EngineWindow window(Project());
    ASSERT_TRUE(window.OpenWindow(L"Vorlen", {0, 0}, {900, 700}));
    window.SetExitOnClose(true);
    SendMessageW(window.WindowHandle(), WM_CLOSE, 0, 0);
    // quit-pending=0 means the engine was destroyed before WM_QUIT reached the queue.
    EXPECT_EQ(record.Starting("destroy "), std::vector<std::string>{"destroy quit-pending=0"});
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(EngineWindow, RefusedEngineFailsTheOpenAndLeavesMessagesToTheBase) {
    FakeEngineRecord record(L"refuse");
    EngineWindow window(Project());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(window.OpenWindow(L"Vorlen", {0, 0}, {900, 700}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to create view controller.\n");
    // The window handle still exists after the failed open; only the engine is missing.
    ASSERT_NE(window.WindowHandle(), nullptr);
    EXPECT_FALSE(IsWindowVisible(window.WindowHandle()));
    SendMessageW(window.WindowHandle(), WM_FONTCHANGE, 0, 0);
    // Without an engine the message falls to default handling and returns 0, not 42.
    EXPECT_EQ(SendMessageW(window.WindowHandle(), kEngineOwnMessage, 0, 0), 0);
    EXPECT_TRUE(record.Starting("fonts").empty());
}

}  // namespace
}  // namespace vorlen::runner
