/*
 * Wraps the engine's C view-controller handle in an owning C++ object. Create turns an
 * EngineProject into the C description, the destructor releases the handle, and the other methods
 * forward to the engine's API with the stored handle.
 */
#include "view_controller.h"

#include <cstdio>
#include <vector>

namespace vorlen::runner {

std::unique_ptr<ViewController> ViewController::Create(int width, int height,
                                                       const EngineProject& project) {
    // The description only borrows: its pointers point into `project`'s strings and this local
    // vector, so they stay valid just for the VorlenViewControllerCreate call below.
    std::vector<const char*> arguments;
    for (const auto& argument : project.arguments) arguments.push_back(argument.c_str());
    VorlenEngineProject description{};
    description.assets_path = project.assetsPath.c_str();
    description.icu_data_path = project.icuDataPath.c_str();
    description.app_path = project.appPath.c_str();
    // An empty entry point is passed as null, not as an empty string.
    description.entry_point = project.entryPoint.empty() ? nullptr : project.entryPoint.c_str();
    description.argument_count = static_cast<int>(arguments.size());
    description.arguments = arguments.data();
    for (int i = 0; i < 3; ++i) description.options[i] = project.options[i];

    VorlenViewController* controller = VorlenViewControllerCreate(width, height, &description);
    if (!controller) {
        std::fputs("Failed to create view controller.\n", stderr);
        std::fflush(stderr);
        return nullptr;
    }
    return std::unique_ptr<ViewController>(new ViewController(controller));
}

ViewController::~ViewController() {
    VorlenViewControllerDestroy(_controller);
}

VorlenEngine* ViewController::Engine() const {
    return VorlenViewControllerGetEngine(_controller);
}

VorlenView* ViewController::View() const {
    return VorlenViewControllerGetView(_controller);
}

void ViewController::ForceRedraw() {
    VorlenViewControllerForceRedraw(_controller);
}

std::optional<LRESULT> ViewController::HandleTopLevelWindowProc(HWND window, UINT message,
                                                                WPARAM wparam, LPARAM lparam) {
    // Null when the engine leaves the message alone, so the caller handles it itself.
    LRESULT result = 0;
    if (VorlenViewControllerHandleTopLevelWindowProc(_controller, window, message, wparam, lparam,
                                                     &result)) {
        return result;
    }
    return std::nullopt;
}

}  // namespace vorlen::runner
