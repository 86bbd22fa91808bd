#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/game/offline/offline_game_controller.h"
#include "tests/support/log_capture.h"
#include "tests/support/virtual_time.h"

namespace vorlen::test {

// A OfflineGameController on the virtual clock, with its sounds, notifications and developer log
// recorded.
class OfflineGameControllerTest : public VirtualTimeTest {
protected:
    struct Sound {
        qint64 atMs;
        GameSound sound;
        friend bool operator==(const Sound&, const Sound&) = default;
    };

    // `think` is the extra thinking pause (0-700 ms) every computer player takes.
    OfflineGameController& start(std::uint32_t seed = 0, int think = 0,
                                 bool firstDealWhenShown = false);

    // Advances in small steps until `done` holds; false when `limitMs` passed first.
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 3'600'000,
                  qint64 stepMs = 10);
    // Milliseconds until the next notification (at most `limitMs`).
    qint64 msUntilNotified(qint64 limitMs = 60'000);
    bool userToBid() const { return game->bidBar().has_value(); }
    bool userToPlay() const { return game->tableView().yourTurn; }
    // Plays whole rounds with an idle user until the match is decided.
    bool runToMatchEnd();

    std::unique_ptr<OfflineGameController> game;
    std::vector<Sound> sounds;
    std::vector<int> thinkBounds;
    int notifications = 0;
    LogCapture log{"vorlen.offline.game"};
};

}  // namespace vorlen::test
