#pragma once

#include <windows.h>

#include <optional>

namespace vorlen::runner {

// The user's "AppsUseLightTheme" setting, when it can be read.
std::optional<DWORD> ReadAppsUseLightTheme();

// Gives the window a dark title bar exactly when the user's apps use the dark theme; leaves
// the title bar as the system draws it when the setting cannot be read.
void ApplySystemTheme(HWND window);

// Whether a window message may announce a change of the light or dark app mode. Windows sends
// WM_SETTINGCHANGE with "ImmersiveColorSet" for it; the colourisation message only sometimes.
bool IsAppModeChange(UINT message, LPARAM lparam);

}  // namespace vorlen::runner
