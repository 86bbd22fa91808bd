/*
 * Plays one offline match to its end at once on a virtual clock and reports how it came out. The
 * controller is built with no sound callback, and runUntilIdle then fires every scheduled wait,
 * the turn clock included, which acts for seat 0 each time it runs out.
 */
#include "app/game/offline/headless_match.h"

#include <QRandomGenerator>

#include <stdexcept>

#include "app/core/virtual_scheduler.h"
#include "app/game/offline/offline_game_controller.h"

namespace vorlen {

HeadlessMatch playHeadlessMatch(std::uint32_t seed) {
    VirtualScheduler clock;
    // Declared before the controller, so the controller is destroyed while the clock is still
    // installed.
    ScopedScheduler installed(clock);
    // The pauses come from the seed too, so the whole run, clock included, repeats exactly.
    QRandomGenerator pauses(seed);
    OfflineGameController controller(
        nullptr, {seed, [&pauses](int n) { return static_cast<int>(pauses.bounded(n)); }});
    // Runs until nothing is left scheduled; a match that stopped short leaves no summary and
    // throws below.
    clock.runUntilIdle();
    const auto summary = controller.matchSummary();
    if (!summary) throw std::runtime_error("the match did not finish");
    // The last round's result carries the final totals.
    const auto& result = *controller.roundResult();
    return {seed,
            summary->insights.rounds,
            result.usTotal,
            result.themTotal,
            summary->insights.winnerTeam,
            summary->insights,
            clock.nowMs()};
}

}  // namespace vorlen
