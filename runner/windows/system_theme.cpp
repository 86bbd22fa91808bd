/*
 * Keeps a window's title bar in step with the user's light or dark app setting. The setting is
 * read from the registry and turned into DWM's dark-mode attribute. IsAppModeChange tells a window
 * procedure which messages should make it apply the setting again.
 */
#include "system_theme.h"

#include <dwmapi.h>

#include <cwchar>

namespace vorlen::runner {
namespace {

// Not named by mingw-w64's dwmapi.h.
constexpr DWORD kUseImmersiveDarkMode = 20;

}  // namespace

std::optional<DWORD> ReadAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    // Covers a missing key or value and, through RRF_RT_REG_DWORD, a value of any other type.
    if (status != ERROR_SUCCESS) return std::nullopt;
    return value;
}

void ApplySystemTheme(HWND window) {
    const auto light = ReadAppsUseLightTheme();
    if (!light) return;
    const BOOL dark = *light == 0;
    DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

bool IsAppModeChange(UINT message, LPARAM lparam) {
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED) return true;
    if (message != WM_SETTINGCHANGE || lparam == 0) return false;
    return std::wcscmp(reinterpret_cast<const wchar_t*>(lparam), L"ImmersiveColorSet") == 0;
}

}  // namespace vorlen::runner
