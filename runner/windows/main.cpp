// vorlen.exe: opens the main window sized from the work area, hosts the UI engine in it and
// runs the message loop until the window is destroyed.
#include <objbase.h>
#include <windows.h>

#include <memory>

#include "debug_console.h"
#include "engine_window.h"
#include "runner/window_placement.h"
#include "text.h"

namespace {

using vorlen::runner::WorkArea;

WorkArea PrimaryWorkArea() {
    RECT area{0, 0, 1280, 800};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return {area.left, area.top, area.right, area.bottom};
}

// Physical pixels per logical pixel of the system DPI.
double SystemScale() {
    HDC screen = GetDC(nullptr);
    if (!screen) return 1.0;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi / 96.0;
}

}  // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace vorlen::runner;
    // Libraries load from the program's folder and the system's, never the working directory.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) AttachDebugConsole();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    auto window = std::make_unique<EngineWindow>(
        ProjectForDataFolder(ProgramFolder(), CommandLineArgumentsUtf8()));
    const auto place = placeWindow(PrimaryWorkArea(), SystemScale());
    if (!window->OpenWindow(L"Vorlen", {place.x, place.y}, {place.width, place.height})) {
        window.reset();
        return 1;
    }
    window->SetExitOnClose(true);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    window.reset();
    return 0;
}
