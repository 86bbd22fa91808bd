/*
 * A table-driven check of placeWindow: each case gives a work area, a scale and the
 * WindowPlacement expected, compared with ==.
 */
#include <gtest/gtest.h>

#include "runner/window_placement.h"

namespace vorlen::runner {
namespace {

struct PlacementCase {
    const char* what;
    WorkArea area;
    double scale;
    WindowPlacement expected;
};

TEST(WindowPlacement, FollowsTheWorkAreaAndScale) {
    // For example, the 800-wide area gets width 752, centred at (800 - 752) / 2 = 24. A scale of
    // 0.0 gives the same placement as the 1.0 full HD case, and an area starting at -300 is placed
    // at 0.
    const PlacementCase cases[] = {
        {"full HD with a taskbar", {0, 0, 1920, 1040}, 1.0, {389, 0, 1141, 984}},
        {"large screen at 150 %", {0, 0, 2560, 1400}, 1.5, {344, 0, 1017, 877}},
        {"small screen raises both floors", {0, 0, 1024, 600}, 1.0, {82, 0, 860, 620}},
        {"narrow screen cuts the width floor", {0, 0, 800, 600}, 1.0, {24, 0, 752, 620}},
        {"tall screen caps the height", {0, 0, 2560, 1440}, 1.0, {596, 102, 1368, 1180}},
        {"taskbar on the left and top", {100, 40, 2020, 1080}, 1.0, {489, 40, 1141, 984}},
        {"offset area at 125 %", {250, 0, 2650, 1400}, 1.25, {543, 0, 1234, 1064}},
        {"origin below zero is kept at zero", {-300, 0, 500, 600}, 1.0, {0, 0, 752, 620}},
        {"the untouched preset", WorkArea{}, 1.0, {208, 0, 863, 744}},
        {"a broken scale counts as 1", {0, 0, 1920, 1040}, 0.0, {389, 0, 1141, 984}},
    };
    for (const auto& c : cases) {
        // The case description names which row failed.
        EXPECT_EQ(placeWindow(c.area, c.scale), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace vorlen::runner
