/*
 * Checks that HandFanMetrics::fit keeps the card width and takes the first overlap of 0.35, 0.40
 * or 0.60 whose row fits, shrinking the cards at 0.60 when none fits. It also checks that the
 * arch, tilt, height and stack position follow from the chosen spacing.
 */
#include <gtest/gtest.h>

#include "app/ui/table/hand_fan_metrics.h"

namespace vorlen {
namespace {

struct FitCase {
    int count;
    double maxWidth;
    double cardWidth;
    double expectWidth;
    double expectStep;
};

TEST(HandFanMetrics, FitTakesTheWidestSpacingThatFitsElseShrinksTheCards) {
    for (const FitCase c : {
             // A row is (count − 1) steps plus two card widths: with 100-wide cards, overlap 0.35
             // gives step 65 and 7 × 65 + 200 = 655. Shrinking at overlap 0.60 gives 7 × 0.4w + 2w
             // = 4.8w, so 400 yields w = 400 / 4.8.
             FitCase{8, 700, 100, 100, 65},                // overlap 0.35: 7 × 65 + 200 = 655
             FitCase{8, 640, 100, 100, 60},                // 0.35 needs 655, 0.40 needs 620
             FitCase{8, 480, 100, 100, 40},                // only 0.60 fits, exactly
             FitCase{8, 400, 100, 400 / 4.8, 400 / 12.0},  // none fits: shrink to 83.33, step 33.33
             FitCase{1, 50, 100, 100, 65},                 // one card: never tested, never shrunk
             FitCase{0, 0, 100, 100, 65},
             FitCase{8, -10, 100, 0, 0},  // a degenerate width draws nothing
         }) {
        const HandFanMetrics m = HandFanMetrics::fit(c.count, c.maxWidth, c.cardWidth);
        EXPECT_NEAR(m.cardWidth, c.expectWidth, 1e-9) << c.count << " in " << c.maxWidth;
        EXPECT_NEAR(m.step, c.expectStep, 1e-9) << c.count << " in " << c.maxWidth;
    }
}

TEST(HandFanMetrics, EightCardsArchTiltAndHeight) {
    const HandFanMetrics m = HandFanMetrics::fit(8, 700, 100);
    EXPECT_NEAR(m.width(), 655, 1e-9);
    EXPECT_NEAR(m.curve, 3.08, 1e-9);
    // arcRise is curve × centre² with centre 3.5, so 3.08 × 12.25 = 37.73; bottom(3) is 3.08 ×
    // (12.25 − 0.25) = 36.96.
    EXPECT_NEAR(m.arcRise(), 37.73, 1e-9);
    EXPECT_NEAR(m.bottom(3), 36.96, 1e-9);
    EXPECT_NEAR(m.bottom(4), 36.96, 1e-9);
    EXPECT_NEAR(m.bottom(0), 0, 1e-9);
    EXPECT_NEAR(m.bottom(7), 0, 1e-9);
    EXPECT_NEAR(m.angle(0), -0.35, 1e-9);
    EXPECT_NEAR(m.angle(7), 0.35, 1e-9);
    // 151.2 + 37.73 + 42 = 230.93, the same sum the empty hand's height uses below.
    EXPECT_NEAR(m.height(), 230.93, 1e-9);
    EXPECT_NEAR(m.stackLeft(), 50 + 3.5 * 65, 1e-9);
}

TEST(HandFanMetrics, OneAndNoCards) {
    const HandFanMetrics one = HandFanMetrics::fit(1, 120, 100);
    EXPECT_NEAR(one.width(), 200, 1e-9);  // wider than maxWidth, as it should be
    EXPECT_NEAR(one.arcRise(), 0, 1e-9);
    EXPECT_NEAR(one.angle(0), 0, 1e-9);
    const HandFanMetrics none = HandFanMetrics::fit(0, 500, 100);
    EXPECT_NEAR(none.centre(), -0.5, 1e-9);
    EXPECT_NEAR(none.arcRise(), 0.25 * none.curve, 1e-9);
    EXPECT_NEAR(none.height(), 151.2 + 0.25 * 3.08 + 30 + 12, 1e-9);
}

}  // namespace
}  // namespace vorlen
