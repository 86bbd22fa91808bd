#pragma once

#include <memory>

#include "engine_project.h"
#include "view_controller.h"
#include "win32_window.h"

namespace vorlen::runner {

// The main window: hosts the engine's view, lets the engine see every message first and shows
// itself only once the engine has rendered its first frame.
class EngineWindow : public Win32Window {
public:
    explicit EngineWindow(const EngineProject& project);
    ~EngineWindow() override;

protected:
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam,
                          LPARAM lparam) noexcept override;

private:
    EngineProject _project;
    std::unique_ptr<ViewController> _controller;
};

}  // namespace vorlen::runner
