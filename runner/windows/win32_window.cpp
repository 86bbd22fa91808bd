/*
 * Creates one top-level window per Win32Window object, sized in logical pixels and scaled by its
 * monitor's DPI. OpenWindow registers the shared window class once and passes the object through
 * CreateWindowExW. WindowProcedure stores the object in the window's user data on WM_NCCREATE and
 * forwards later messages to the virtual HandleMessage. A file-wide count of live objects decides
 * when TearDown may unregister the class. HandleMessage keeps the attached child over the client
 * area, holds a scaled minimum size, follows DPI changes and applies the system theme again when
 * it changes.
 */
#include "win32_window.h"

#include "engine/engine_api.h"
#include "resources/resource.h"
#include "system_theme.h"

namespace vorlen::runner {
namespace {

// Raised in the constructor and lowered in the destructor before TearDown runs, so the last
// object's destruction sees 0 and unregisters the class.
int ActiveWindowCount = 0;

// Whether the window class is registered; made on first use and kept to the end.
class WindowClassRegistry {
public:
    static WindowClassRegistry& Instance() {
        // Never deleted, so TearDown called from any destructor still finds it.
        static auto* registry = new WindowClassRegistry;
        return *registry;
    }

    void Register(WNDPROC procedure) {
        // A later call with another procedure is ignored; the class keeps the first one.
        if (_registered) return;
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
        windowClass.lpszClassName = Win32Window::kClassName;
        RegisterClassW(&windowClass);
        _registered = true;
    }

    void Unregister() {
        UnregisterClassW(Win32Window::kClassName, nullptr);
        _registered = false;
    }

private:
    bool _registered = false;
};

// Lets Windows scale the title bar and frame with the DPI. user32 comes from the system folder
// only, never from wherever a bare name would be searched.
void EnableNonClientScaling(HWND window) {
    HMODULE user32 = LoadLibraryExW(L"user32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!user32) return;
    using EnableScaling = BOOL(WINAPI*)(HWND);
    // Through a generic function pointer: FARPROC's own type does not match the export's.
    auto enable = reinterpret_cast<EnableScaling>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable) enable(window);
    FreeLibrary(user32);
}

// Truncates toward zero: 720 at scale 1.25 gives 900, and 101 at 1.25 gives 126.
int Scaled(int logical, double scale) {
    return static_cast<int>(logical * scale);
}

}  // namespace

Win32Window::Win32Window() {
    ++ActiveWindowCount;
}

Win32Window::~Win32Window() {
    --ActiveWindowCount;
    TearDown();
}

bool Win32Window::OpenWindow(const std::wstring& title, const Point& origin, const Size& size) {
    // Reopening first destroys any window this object already has.
    TearDown();
    WindowClassRegistry::Instance().Register(WindowProcedure);

    const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    // 96 DPI is scale 1.0; a 144 DPI monitor gives 1.5, so a width of 800 becomes 1200 pixels.
    const double scale = VorlenGetDpiForMonitor(monitor) / 96.0;
    // `this` travels as the create parameter and is picked up in WM_NCCREATE, which runs before
    // CreateWindowExW returns.
    const HWND window = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                        Scaled(origin.x, scale), Scaled(origin.y, scale),
                                        Scaled(size.width, scale), Scaled(size.height, scale),
                                        nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window) return false;
    ApplySystemTheme(window);
    return OnWindowCreated();
}

bool Win32Window::ShowMainWindow() {
    return ShowWindow(_window, SW_SHOWNORMAL) != 0;
}

void Win32Window::SetExitOnClose(bool exitOnClose) {
    _exitOnClose = exitOnClose;
}

RECT Win32Window::ClientArea() const {
    RECT area{};
    GetClientRect(_window, &area);
    return area;
}

void Win32Window::AttachChildView(HWND child) {
    _child = child;
    SetParent(child, _window);
    const RECT area = ClientArea();
    // Fills the whole client area; WM_SIZE repeats this whenever the window is resized.
    MoveWindow(child, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    SetFocus(child);
}

void Win32Window::TearDown() {
    OnWindowDestroyed();
    // Null after WM_DESTROY, so a window that is already being destroyed is not destroyed twice.
    if (_window) {
        DestroyWindow(_window);
        _window = nullptr;
    }
    if (ActiveWindowCount == 0) WindowClassRegistry::Instance().Unregister();
}

bool Win32Window::OnWindowCreated() {
    return true;
}

void Win32Window::OnWindowDestroyed() {}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) noexcept {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Non-client scaling is requested here because it must be enabled during WM_NCCREATE.
        EnableNonClientScaling(window);
        self->_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // Messages that come before WM_NCCREATE find no object in the user data and get the default
    // handling.
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self) return self->HandleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            // Cleared first so TearDown skips DestroyWindow on a window Windows is already
            // destroying; OnWindowDestroyed still runs.
            _window = nullptr;
            TearDown();
            if (_exitOnClose) PostQuitMessage(0);
            return 0;
        case WM_SIZE:
            if (_child) {
                const RECT area = ClientArea();
                MoveWindow(_child, area.left, area.top, area.right - area.left,
                           area.bottom - area.top, TRUE);
            }
            return 0;
        case WM_ACTIVATE:
            if (_child) SetFocus(_child);
            return 0;
        case WM_GETMINMAXINFO: {
            // Uses the window's current DPI, so at 144 DPI the minimum becomes 1080 by 930.
            const double scale = GetDpiForWindow(window) / 96.0;
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            info->ptMinTrackSize.x = Scaled(kMinTrackWidth, scale);
            info->ptMinTrackSize.y = Scaled(kMinTrackHeight, scale);
            return 0;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            // Takes the size and position Windows proposes for the new DPI.
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            break;
    }
    if (IsAppModeChange(message, lparam)) {
        ApplySystemTheme(window);
        // The settings message goes on to the default handling, which others may need.
        if (message == WM_DWMCOLORIZATIONCOLORCHANGED) return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace vorlen::runner
