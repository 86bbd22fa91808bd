/*
 * Tests the Win32Window base through HostWindow, a subclass that attaches a plain child window the
 * way the engine's view is attached. The tests cover opening hidden with a title at a DPI-scaled
 * place, a minimum size that follows the DPI, taking the rectangle of a DPI change, the child
 * filling the client area and taking focus, posting the quit message on close only when asked, and
 * keeping the window class registered while any window object lives. The 144 DPI case changes the
 * user's LogPixels setting and reruns this test binary in a child process, then restores the
 * setting.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <memory>
#include <utility>

#include "child_process.h"
#include "engine_project.h"
#include "win32_window.h"

namespace vorlen::runner {
namespace {

// A window hosting a plain child, as the engine's view would be hosted.
class HostWindow final : public Win32Window {
public:
    // The child handle is public so tests can check its parent and focus.
    HWND child = nullptr;

protected:
    bool OnWindowCreated() override {
        // The child starts as a message-only window; the placement test checks that
        // AttachChildView made it a child of the host.
        child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
        AttachChildView(child);
        // Returning true lets the open go on.
        return true;
    }
};

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// On a mismatch this reports both rectangles through ADD_FAILURE, and still returns the result for
// the caller's EXPECT.
bool SameRect(const RECT& a, const RECT& b) {
    const bool same =
        a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    if (!same) {
        ADD_FAILURE() << a.left << "," << a.top << "," << a.right << "," << a.bottom << " is not "
                      << b.left << "," << b.top << "," << b.right << "," << b.bottom;
    }
    return same;
}

std::unique_ptr<HostWindow> OpenHost() {
    auto window = std::make_unique<HostWindow>();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(window->OpenWindow(L"Vorlen", {60, 40}, {800, 640}));
    return window;
}

TEST(Win32Window, OpensHiddenWithTitleAtItsPlace) {
    auto window = OpenHost();
    const HWND handle = window->WindowHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(IsWindowVisible(handle));
    wchar_t title[16]{};
    GetWindowTextW(handle, title, 16);
    EXPECT_STREQ(title, L"Vorlen");
    // Place and size are given at 96 DPI and scaled. At 144 DPI the scale is 1.5, so {60,40} with
    // size {800,640} gives the outer rectangle 90,60 to 1290,1020.
    const double scale = GetDpiForWindow(handle) / 96.0;
    EXPECT_TRUE(SameRect(WindowRect(handle),
                         {static_cast<LONG>(60 * scale), static_cast<LONG>(40 * scale),
                          static_cast<LONG>(860 * scale), static_cast<LONG>(680 * scale)}));
    EXPECT_EQ(GetParent(window->child), handle);
}

// Also run at 144 DPI by the test below, which names the DPI in VORLEN_TEST_DPI.
TEST(Win32Window, MinimumTrackSizeFollowsTheDpi) {
    // The minimum scales with the DPI: 720x620 at 96 becomes 1080x930 at 144, a factor of 1.5.
    const std::map<UINT, std::pair<LONG, LONG>> expected = {{96, {720, 620}}, {144, {1080, 930}}};
    auto window = OpenHost();
    const UINT dpi = GetDpiForWindow(window->WindowHandle());
    wchar_t named[8]{};
    // When run as the child, this first checks that the 144 DPI setting took effect.
    if (GetEnvironmentVariableW(L"VORLEN_TEST_DPI", named, 8) > 0) {
        ASSERT_EQ(dpi, static_cast<UINT>(_wtoi(named)));
    }
    // Any DPI other than these two fails the test here.
    ASSERT_TRUE(expected.contains(dpi)) << dpi;
    MINMAXINFO info{};
    // The message is sent directly with a zeroed MINMAXINFO, so only the window's handler sets the
    // minimum.
    SendMessageW(window->WindowHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, expected.at(dpi).first);
    EXPECT_EQ(info.ptMinTrackSize.y, expected.at(dpi).second);

    // Dragging below the minimum stops at it.
    SetWindowPos(window->WindowHandle(), nullptr, 0, 0, 200, 200, SWP_NOZORDER | SWP_NOMOVE);
    const RECT rect = WindowRect(window->WindowHandle());
    EXPECT_GE(rect.right - rect.left, expected.at(dpi).first);
    EXPECT_GE(rect.bottom - rect.top, expected.at(dpi).second);
}

// The system DPI is read when a process starts: the test above runs again in a child process
// started while the user's setting is 144.
TEST(Win32Window, MinimumTrackSizeAt144Dpi) {
    wchar_t named[8]{};
    // The child process sets VORLEN_TEST_DPI, so this guard keeps it from starting another child.
    if (GetEnvironmentVariableW(L"VORLEN_TEST_DPI", named, 8) > 0) GTEST_SKIP() << "the child";
    constexpr wchar_t kDesktop[] = L"Control Panel\\Desktop";
    DWORD saved = 0;
    DWORD size = sizeof(saved);
    // The old LogPixels value is remembered so it can be restored, or deleted if there was none.
    const bool hadValue = RegGetValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels", RRF_RT_REG_DWORD,
                                       nullptr, &saved, &size) == ERROR_SUCCESS;
    const DWORD dpi = 144;
    RegSetKeyValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels", REG_DWORD, &dpi, sizeof(dpi));
    // This variable makes the child assert that its DPI is 144.
    SetEnvironmentVariableW(L"VORLEN_TEST_DPI", L"144");

    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const auto child = testing::RunChild(
        self, L"--gtest_filter=Win32Window.MinimumTrackSizeFollowsTheDpi", ProgramFolder());

    // The setting is restored before any check, so a failing check cannot leave it changed.
    SetEnvironmentVariableW(L"VORLEN_TEST_DPI", nullptr);
    if (hadValue) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels", REG_DWORD, &saved,
                        sizeof(saved));
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels");
    }
    EXPECT_EQ(child.exitCode, 0u) << child.output;
    // This confirms that the child actually ran and passed one test, rather than matching no test
    // at all.
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test."), std::string::npos) << child.output;
}

TEST(Win32Window, DpiChangeTakesTheSuggestedRectangle) {
    auto window = OpenHost();
    RECT suggested{30, 20, 930, 740};
    // The new DPI is 120 on both axes; the window must take the suggested rectangle exactly.
    SendMessageW(window->WindowHandle(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_TRUE(SameRect(WindowRect(window->WindowHandle()), suggested));
}

TEST(Win32Window, ChildCoversTheClientAreaAndTakesFocusOnActivation) {
    auto window = OpenHost();
    const HWND handle = window->WindowHandle();
    window->ShowMainWindow();
    // The resize after showing checks that the child follows the client area.
    SetWindowPos(handle, nullptr, 0, 0, 900, 700, SWP_NOZORDER | SWP_NOMOVE);
    RECT client{};
    GetClientRect(handle, &client);
    RECT child{};
    GetClientRect(window->child, &child);
    EXPECT_TRUE(SameRect(client, child));

    SetFocus(handle);
    ASSERT_NE(GetFocus(), window->child);
    // Activation moves focus from the host to the child.
    SendMessageW(handle, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(GetFocus(), window->child);
}

TEST(Win32Window, DestroyingPostsTheQuitMessageOnlyWhenAsked) {
    // WM_CLOSE destroys the window and clears its handle either way; only with exitOnClose true is
    // WM_QUIT posted, with exit code 0.
    for (const bool exitOnClose : {false, true}) {
        auto window = OpenHost();
        window->SetExitOnClose(exitOnClose);
        SendMessageW(window->WindowHandle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(window->WindowHandle(), nullptr);
        MSG quit{};
        EXPECT_EQ(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0, exitOnClose);
        if (exitOnClose) {
            EXPECT_EQ(quit.wParam, 0u);
        }
    }
}

// The window class stays registered while any window object lives and is unregistered after the
// last one goes.
TEST(Win32Window, TheLastWindowObjectUnregistersTheClass) {
    WNDCLASSW info{};
    const HINSTANCE module = GetModuleHandleW(nullptr);
    {
        auto first = OpenHost();
        {
            auto second = OpenHost();
            EXPECT_TRUE(GetClassInfoW(module, Win32Window::kClassName, &info));
        }
        EXPECT_TRUE(GetClassInfoW(module, Win32Window::kClassName, &info));
        // A second window from the same object replaces the first.
        const HWND before = first->WindowHandle();
        // Opening again on the same object destroys the earlier window.
        EXPECT_TRUE(first->OpenWindow(L"Vorlen", {0, 0}, {720, 620}));
        EXPECT_FALSE(IsWindow(before));
    }
    EXPECT_FALSE(GetClassInfoW(module, Win32Window::kClassName, &info));
}

}  // namespace
}  // namespace vorlen::runner
