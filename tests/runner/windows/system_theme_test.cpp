/*
 * Tests reading the user's AppsUseLightTheme value under HKEY_CURRENT_USER and recognising the
 * messages that signal an app-mode change. A guard object saves the value before the first test
 * writes it and puts it back, or deletes it, when the test ends, so the user's real setting
 * survives.
 */
#include <gtest/gtest.h>

#include "system_theme.h"

namespace vorlen::runner {
namespace {

constexpr wchar_t kPersonalize[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Sets or removes the user's app-mode value for one test and puts back what was there.
class AppsUseLightThemeValue {
public:
    // The saved value is read with the function under test, so an absent value or one of the wrong
    // type counts as absent and is deleted on restore.
    AppsUseLightThemeValue() : _saved(ReadAppsUseLightTheme()) {}
    ~AppsUseLightThemeValue() { _saved ? Set(*_saved) : Remove(); }
    void Set(DWORD value) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_DWORD, &value,
                        sizeof(value));
    }
    void Remove() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme"); }

private:
    std::optional<DWORD> _saved;
};

TEST(SystemTheme, ReadsTheUsersAppMode) {
    AppsUseLightThemeValue value;
    value.Set(0);
    EXPECT_EQ(ReadAppsUseLightTheme(), 0u);
    value.Set(1);
    EXPECT_EQ(ReadAppsUseLightTheme(), 1u);
    value.Remove();
    // Once the value is removed, the reader gives no setting.
    EXPECT_EQ(ReadAppsUseLightTheme(), std::nullopt);

    // A wrong type is no setting at all.
    const wchar_t text[] = L"0";
    // The size includes the terminating null of the text.
    RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_SZ, text,
                    sizeof(text));
    EXPECT_EQ(ReadAppsUseLightTheme(), std::nullopt);
}

TEST(SystemTheme, FollowsBothMessagesThatAnnounceAnAppModeChange) {
    const wchar_t immersive[] = L"ImmersiveColorSet";
    const wchar_t policy[] = L"Policy";
    // WM_DWMCOLORIZATIONCOLORCHANGED counts whatever its lparam. WM_SETTINGCHANGE counts only when
    // lparam points to "ImmersiveColorSet"; another string or a null lparam does not, and nor does
    // any other message carrying that string.
    const struct {
        UINT message;
        LPARAM lparam;
        bool change;
    } cases[] = {
        {WM_DWMCOLORIZATIONCOLORCHANGED, 0, true},
        {WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(immersive), true},
        {WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(policy), false},
        {WM_SETTINGCHANGE, 0, false},
        {WM_SIZE, reinterpret_cast<LPARAM>(immersive), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsAppModeChange(c.message, c.lparam), c.change) << c.message;
    }
}

}  // namespace
}  // namespace vorlen::runner
