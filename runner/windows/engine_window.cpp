/*
 * Once the window exists, creates the view controller, registers the native plugins and adopts the
 * engine's view as a child. It then asks for a redraw whose first frame calls back to show the
 * window. Every message goes to the engine first. Only what the engine leaves unhandled reaches
 * the base window, and a font change also reloads the engine's fonts.
 */
#include "engine_window.h"

#include "plugin_registrant.h"

namespace vorlen::runner {
namespace {

// Handed to the engine for its next frame: the window shows with its first content.
void FirstFrameCallback(void* window) {
    static_cast<EngineWindow*>(window)->ShowMainWindow();
}

}  // namespace

EngineWindow::EngineWindow(const EngineProject& project) : _project(project) {}

EngineWindow::~EngineWindow() {
    _controller.reset();
}

bool EngineWindow::OnWindowCreated() {
    if (!Win32Window::OnWindowCreated()) return false;
    const RECT area = ClientArea();
    _controller = ViewController::Create(area.right - area.left, area.bottom - area.top, _project);
    // A controller without an engine or a view counts as a failed creation, just like no
    // controller at all.
    if (!_controller || !_controller->Engine() || !_controller->View()) return false;
    RegisterNativePlugins(_controller->Engine());
    AttachChildView(VorlenViewGetHwnd(_controller->View()));
    VorlenEngineSetNextFrameCallback(_controller->Engine(), FirstFrameCallback, this);
    _controller->ForceRedraw();
    return true;
}

void EngineWindow::OnWindowDestroyed() {
    _controller.reset();
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam,
                                    LPARAM lparam) noexcept {
    if (_controller) {
        if (const auto result =
                _controller->HandleTopLevelWindowProc(window, message, wparam, lparam)) {
            return *result;
        }
        if (message == WM_FONTCHANGE) VorlenEngineReloadSystemFonts(_controller->Engine());
    }
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

}  // namespace vorlen::runner
