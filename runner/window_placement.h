#pragma once

// Where the main window opens: sized from the work area and centred on it, in logical pixels.
// Plain C++ so that the Windows runner and the Linux program place their window the same way.
namespace vorlen::runner {

struct WorkArea {
    int left = 0;
    int top = 0;
    int right = 1280;
    int bottom = 800;
};

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

inline constexpr int kMinWindowHeight = 620;
inline constexpr int kMaxWindowHeight = 1180;
inline constexpr int kMinWindowWidth = 860;
// Room left for the title bar and the frame below and beside the window.
inline constexpr int kTitleAllowance = 56;
inline constexpr int kSideAllowance = 48;

// `area` is in physical pixels, `scale` is physical pixels per logical pixel (dpi / 96).
// The width's floor comes before its cap: on a narrow screen the window ends narrower than
// the floor rather than wider than the screen.
constexpr WindowPlacement placeWindow(const WorkArea& area, double scale) {
    if (!(scale > 0)) scale = 1.0;
    const int areaWidth = static_cast<int>((area.right - area.left) / scale);
    const int areaHeight = static_cast<int>((area.bottom - area.top) / scale);
    int height = areaHeight - kTitleAllowance;
    if (height < kMinWindowHeight) {
        height = kMinWindowHeight;
    } else if (height > kMaxWindowHeight) {
        height = kMaxWindowHeight;
    }
    int width = static_cast<int>(height * 1.16);
    if (width < kMinWindowWidth) width = kMinWindowWidth;
    if (width > areaWidth - kSideAllowance) width = areaWidth - kSideAllowance;
    int x = (areaWidth - width) / 2 + static_cast<int>(area.left / scale);
    int y = (areaHeight - height - kTitleAllowance) / 2 + static_cast<int>(area.top / scale);
    return {x < 0 ? 0 : x, y < 0 ? 0 : y, width, height};
}

}  // namespace vorlen::runner
