// The C interface between the Windows runner and the UI engine that runs the application.
// It holds only Win32 and C types, so the runner can host the Qt engine or a test fake alike.
#pragma once

#include <stdbool.h>
#include <stdint.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef VORLEN_ENGINE_BUILD
#define VORLEN_ENGINE_API __declspec(dllexport)
#else
#define VORLEN_ENGINE_API __declspec(dllimport)
#endif

typedef struct VorlenEngine VorlenEngine;
typedef struct VorlenView VorlenView;
typedef struct VorlenViewController VorlenViewController;
typedef struct VorlenPluginRegistrar VorlenPluginRegistrar;

// What the engine starts from. Paths are absolute; an empty or null entry point selects the
// engine's default one.
typedef struct VorlenEngineProject {
    const wchar_t* assets_path;
    const wchar_t* icu_data_path;
    const wchar_t* app_path;
    const char* entry_point;
    int argument_count;
    const char* const* arguments;  // UTF-8
    int32_t options[3];
} VorlenEngineProject;

typedef void (*VorlenFrameCallback)(void* user_data);

// Creates the engine from the project and a view of the given client size for it; null when
// the engine or its view cannot be made.
VORLEN_ENGINE_API VorlenViewController* VorlenViewControllerCreate(
    int width, int height, const VorlenEngineProject* project);
// Ends the engine too.
VORLEN_ENGINE_API void VorlenViewControllerDestroy(VorlenViewController* controller);
VORLEN_ENGINE_API VorlenEngine* VorlenViewControllerGetEngine(VorlenViewController* controller);
VORLEN_ENGINE_API VorlenView* VorlenViewControllerGetView(VorlenViewController* controller);
VORLEN_ENGINE_API HWND VorlenViewGetHwnd(VorlenView* view);
VORLEN_ENGINE_API void VorlenViewControllerForceRedraw(VorlenViewController* controller);
// Offers a message of the top-level window; true when the engine handled it, with `result`.
VORLEN_ENGINE_API bool VorlenViewControllerHandleTopLevelWindowProc(
    VorlenViewController* controller, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
    LRESULT* result);

VORLEN_ENGINE_API UINT VorlenGetDpiForMonitor(HMONITOR monitor);
VORLEN_ENGINE_API void VorlenEngineReloadSystemFonts(VorlenEngine* engine);
// Calls `callback` once, after the next frame the engine renders.
VORLEN_ENGINE_API void VorlenEngineSetNextFrameCallback(VorlenEngine* engine,
                                                        VorlenFrameCallback callback,
                                                        void* user_data);
VORLEN_ENGINE_API VorlenPluginRegistrar* VorlenEngineGetPluginRegistrar(VorlenEngine* engine,
                                                                        const char* plugin_name);
// Makes the platform service behind the registrar's plugin available to the application.
VORLEN_ENGINE_API void VorlenPluginRegistrarEnable(VorlenPluginRegistrar* registrar);
// After the runner reopened the standard streams on a new console.
VORLEN_ENGINE_API void VorlenResyncOutputStreams(void);

#ifdef __cplusplus
}
#endif
