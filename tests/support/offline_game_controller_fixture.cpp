/*
 * Builds the offline controller under test on the virtual clock and then drives that clock forward
 * in fixed steps until a condition holds. start records each sound with its virtual time and each
 * bound the controller asks of the thinking pause, and counts change notifications. The run
 * helpers only advance the clock and read `game`, so start must come first.
 */
#include "tests/support/offline_game_controller_fixture.h"

namespace vorlen::test {

OfflineGameController& OfflineGameControllerTest::start(std::uint32_t seed, int think,
                                                        bool firstDealWhenShown) {
    game = std::make_unique<OfflineGameController>(
        [this](GameSound sound) {
            sounds.push_back({clock.nowMs(), sound});
        },
        OfflineGameControllerOptions{seed,
                                     [this, think](int n) {
                                         // Each bound the controller passes is kept, but the
                                         // answer is always the fixed `think`, so no pause depends
                                         // on the bound.
                                         thinkBounds.push_back(n);
                                         return think;
                                     },
                                     firstDealWhenShown});
    QObject::connect(game.get(), &OfflineGameController::changed, [this] { ++notifications; });
    return *game;
}

bool OfflineGameControllerTest::runUntil(const std::function<bool()>& done, qint64 limitMs,
                                         qint64 stepMs) {
    const qint64 until = clock.nowMs() + limitMs;
    while (!done()) {
        // Checked before each advance: a zero limit gives false at once unless `done` already
        // holds, and the clock may pass `until` by less than one step.
        if (clock.nowMs() >= until) return false;
        clock.advance(stepMs);
    }
    return true;
}

qint64 OfflineGameControllerTest::msUntilNotified(qint64 limitMs) {
    const int before = notifications;
    const qint64 from = clock.nowMs();
    // One-millisecond steps make the measured delay exact; with no notification the run stops at
    // the limit, so the result then equals `limitMs`.
    runUntil([&] { return notifications != before; }, limitMs, 1);
    return clock.nowMs() - from;
}

bool OfflineGameControllerTest::runToMatchEnd() {
    // Twenty-four virtual hours in 100 ms steps.
    return runUntil([&] { return game->matchSummary().has_value(); }, 24LL * 3600 * 1000, 100);
}

}  // namespace vorlen::test
