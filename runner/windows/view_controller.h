#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "engine/engine_api.h"
#include "engine_project.h"

namespace vorlen::runner {

// Owns the engine's view controller, and with it the engine.
class ViewController {
public:
    // Null, with a message on the standard error stream, when the engine refuses.
    static std::unique_ptr<ViewController> Create(int width, int height,
                                                  const EngineProject& project);
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    VorlenEngine* Engine() const;
    VorlenView* View() const;
    void ForceRedraw();
    std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                    LPARAM lparam);

private:
    explicit ViewController(VorlenViewController* controller) : _controller(controller) {}
    VorlenViewController* _controller;
};

}  // namespace vorlen::runner
