// A stand-in for the UI engine, for testing the runner under wine: its view is a plain Win32
// child window that shows and records what the runner gave it.
//
// VORLEN_FAKE_ENGINE_RECORD names the file the record lines are appended to.
// VORLEN_FAKE_ENGINE_MODE: "refuse" makes no view controller; "noframe" never renders a frame;
// "close" closes the top-level window after the first frame; anything else keeps running.
#include <windows.h>

#include <shellscalingapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine_api.h"

// The pending frame callback with its argument, and the registrars handed out, which controller
// destruction deletes.
struct VorlenEngine {
    VorlenFrameCallback frameCallback = nullptr;
    void* frameUserData = nullptr;
    std::vector<VorlenPluginRegistrar*> registrars;
};

struct VorlenView {
    HWND window = nullptr;
};

// Holds the engine and view by value, so the pointers the getters return live exactly as long as
// the controller.
struct VorlenViewController {
    VorlenEngine engine;
    VorlenView view;
    std::vector<std::wstring> shown;  // the lines painted in the view
};

struct VorlenPluginRegistrar {
    std::string name;
};

namespace {

constexpr wchar_t kViewClass[] = L"VORLEN_FAKE_ENGINE_VIEW";
// Posted to the view by ForceRedraw; handling it stands for rendering one frame.
constexpr UINT kFrameMessage = WM_APP + 1;
// A top-level message the fake engine answers itself, to show the engine sees messages first.
constexpr UINT kEngineOwnMessage = WM_APP + 7;
constexpr LRESULT kEngineOwnAnswer = 42;

std::wstring Environment(const wchar_t* name) {
    wchar_t value[1024];
    // A value of 1024 characters or more, an unset variable and an empty one all read as empty.
    // When the buffer is too small, GetEnvironmentVariableW returns the size it needs, which fails
    // the length check.
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    // Two passes: the first call, with no buffer, only measures the UTF-8 length, and the second
    // writes into a string of exactly that size. Because the input length is given explicitly, no
    // terminator is counted.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), result.data(),
                        size, nullptr, nullptr);
    return result;
}

std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), result.data(),
                        size);
    return result;
}

// Appends one line per call and closes the file each time, so each line is flushed before the next
// step. Without the variable nothing is recorded.
void Record(const std::string& line) {
    const std::wstring path = Environment(L"VORLEN_FAKE_ENGINE_RECORD");
    if (path.empty()) return;
    if (FILE* file = _wfopen(path.c_str(), L"ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Each message looks up its controller in the window's user data.
    auto* controller =
        reinterpret_cast<VorlenViewController*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT area;
            GetClientRect(window, &area);
            HBRUSH felt = CreateSolidBrush(RGB(18, 92, 64));
            FillRect(dc, &area, felt);
            DeleteObject(felt);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(240, 214, 140));
            // Paints the client size and whether the view has the focus, then each entry of shown
            // on its own line, 22 pixels below the one before.
            int y = 24;
            const std::wstring size = L"view " + std::to_wstring(area.right) + L" x " +
                                      std::to_wstring(area.bottom) + L", focus " +
                                      (GetFocus() == window ? L"here" : L"elsewhere");
            TextOutW(dc, 24, y, size.c_str(), static_cast<int>(size.size()));
            if (controller) {
                for (const auto& line : controller->shown) {
                    y += 22;
                    TextOutW(dc, 24, y, line.c_str(), static_cast<int>(line.size()));
                }
            }
            EndPaint(window, &paint);
            return 0;
        }
        // Records each arrival of the focus and repaints, so the focus line updates.
        case WM_SETFOCUS:
            Record("focus");
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case kFrameMessage: {
            if (!controller) return 0;
            // Records whether the top-level window is still hidden when the frame comes, and where
            // it sits, before any callback can show it.
            HWND top = GetAncestor(window, GA_ROOT);
            Record(std::string("frame top-visible=") + (IsWindowVisible(top) ? "1" : "0"));
            RECT place;
            GetWindowRect(top, &place);
            Record("window " + std::to_string(place.left) + "," + std::to_string(place.top) + " " +
                   std::to_string(place.right - place.left) + "x" +
                   std::to_string(place.bottom - place.top));
            VorlenEngine& engine = controller->engine;
            if (engine.frameCallback) {
                // Cleared before it runs, so the callback fires once per
                // VorlenEngineSetNextFrameCallback even if it causes another frame.
                const auto callback = engine.frameCallback;
                engine.frameCallback = nullptr;
                callback(engine.frameUserData);
                // Recorded after the callback, so the two top-visible lines show the window
                // turning visible. Close mode then posts WM_CLOSE to the top-level window.
                Record(std::string("shown top-visible=") + (IsWindowVisible(top) ? "1" : "0"));
                if (Environment(L"VORLEN_FAKE_ENGINE_MODE") == L"close") {
                    PostMessageW(top, WM_CLOSE, 0, 0);
                }
            }
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace

extern "C" {

// Refuse mode returns null before allocating anything. Otherwise every field of the project is
// recorded, and the view is made under HWND_MESSAGE.
VorlenViewController* VorlenViewControllerCreate(int width, int height,
                                                 const VorlenEngineProject* project) {
    if (Environment(L"VORLEN_FAKE_ENGINE_MODE") == L"refuse") {
        Record("refused");
        return nullptr;
    }
    auto* controller = new VorlenViewController;
    Record("create " + std::to_string(width) + "x" + std::to_string(height));
    Record("assets " + Utf8(project->assets_path));
    Record("icu " + Utf8(project->icu_data_path));
    Record("app " + Utf8(project->app_path));
    const DWORD appAttributes = GetFileAttributesW(project->app_path);
    Record(std::string("app-found ") + (appAttributes != INVALID_FILE_ATTRIBUTES ? "1" : "0"));
    // A null entry point is recorded as (default); an empty string is recorded as it is.
    Record(std::string("entry ") + (project->entry_point ? project->entry_point : "(default)"));
    Record("arguments " + std::to_string(project->argument_count));
    controller->shown.push_back(L"Fake engine of the Vorlen runner");
    controller->shown.push_back(L"app: " + std::wstring(project->app_path));
    for (int i = 0; i < project->argument_count; ++i) {
        Record(std::string("argument [") + project->arguments[i] + "]");
        controller->shown.push_back(L"argument " + std::to_wstring(i + 1) + L": [" +
                                    Wide(project->arguments[i]) + L"]");
    }
    Record("options " + std::to_string(project->options[0]) + " " +
           std::to_string(project->options[1]) + " " + std::to_string(project->options[2]));

    // RegisterClassW runs on each creation. A second registration of the same name fails, and the
    // first class stays in use with the same procedure.
    WNDCLASSW viewClass{};
    viewClass.lpfnWndProc = ViewProcedure;
    viewClass.hInstance = GetModuleHandleW(nullptr);
    viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    viewClass.lpszClassName = kViewClass;
    RegisterClassW(&viewClass);
    // Made under the message-only parent, as a real engine does, until the runner adopts it.
    controller->view.window =
        CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                        HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Until this line the window has no controller, so messages handled inside CreateWindowExW
    // find null.
    SetWindowLongPtrW(controller->view.window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(controller));
    return controller;
}

void VorlenViewControllerDestroy(VorlenViewController* controller) {
    if (!controller) return;
    MSG quit;
    // Peeks without removing, so a WM_QUIT already posted still ends the runner's loop. The record
    // shows whether destruction came after the quit was posted.
    const bool quitPending = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
    Record(std::string("destroy quit-pending=") + (quitPending ? "1" : "0"));
    DestroyWindow(controller->view.window);
    // Any pointer returned by VorlenEngineGetPluginRegistrar dangles from here on.
    for (auto* registrar : controller->engine.registrars) delete registrar;
    delete controller;
}

VorlenEngine* VorlenViewControllerGetEngine(VorlenViewController* controller) {
    return &controller->engine;
}

VorlenView* VorlenViewControllerGetView(VorlenViewController* controller) {
    return &controller->view;
}

HWND VorlenViewGetHwnd(VorlenView* view) {
    return view->window;
}

void VorlenViewControllerForceRedraw(VorlenViewController* controller) {
    // In noframe mode no frame ever comes, so the first-frame callback never runs.
    if (Environment(L"VORLEN_FAKE_ENGINE_MODE") == L"noframe") return;
    // The frame is "rendered" from the message loop, as a real engine's would be.
    PostMessageW(controller->view.window, kFrameMessage, 0, 0);
}

// Answers only kEngineOwnMessage, writing kEngineOwnAnswer into result. Every other message
// returns false and is left to the runner.
bool VorlenViewControllerHandleTopLevelWindowProc(VorlenViewController*, HWND, UINT message, WPARAM,
                                                  LPARAM, LRESULT* result) {
    if (message != kEngineOwnMessage) return false;
    *result = kEngineOwnAnswer;
    return true;
}

UINT VorlenGetDpiForMonitor(HMONITOR monitor) {
    UINT dpiX = 96;
    UINT dpiY = 96;
    // Reports the horizontal effective DPI, or 96 when the query fails.
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) return 96;
    return dpiX;
}

void VorlenEngineReloadSystemFonts(VorlenEngine*) {
    Record("fonts");
}

// A later call replaces a pending callback, so only the last one set runs.
void VorlenEngineSetNextFrameCallback(VorlenEngine* engine, VorlenFrameCallback callback,
                                      void* userData) {
    engine->frameCallback = callback;
    engine->frameUserData = userData;
}

// Every call makes a new registrar, even for a name already asked for. The engine keeps it until
// the controller is destroyed.
VorlenPluginRegistrar* VorlenEngineGetPluginRegistrar(VorlenEngine* engine, const char* name) {
    engine->registrars.push_back(new VorlenPluginRegistrar{name});
    return engine->registrars.back();
}

void VorlenPluginRegistrarEnable(VorlenPluginRegistrar* registrar) {
    Record("plugin " + registrar->name);
}

void VorlenResyncOutputStreams(void) {}

}  // extern "C"
