#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/game/online/online_game_controller.h"
#include "tests/support/scripted_table.h"
#include "tests/support/virtual_time.h"

namespace vorlen::test {

// A small snapshot: the viewer at `seat`, the given phase, nothing in hand.
GameEvent snapshotOf(QString phase, int seat = 0);

// An OnlineGameController on a scripted table socket and the virtual clock, with its sounds and
// notifications recorded.
class OnlineGameTest : public VirtualTimeTest {
protected:
    struct Sound {
        qint64 atMs;
        GameSound sound;
        friend bool operator==(const Sound&, const Sound&) = default;
    };

    ~OnlineGameTest() override;

    // A new controller on a new table socket; the previous one, if any, is dropped first.
    OnlineGameController& start(std::optional<QString> spectateTableId = std::nullopt);
    void send(const TableEvent& event) { table->send(event); }
    // The application speaks French until the end of the test.
    static void useFrench();

    std::unique_ptr<ScriptedTable> table;
    std::unique_ptr<OnlineGameController> game;
    std::vector<Sound> sounds;
    int notifications = 0;
};

}  // namespace vorlen::test
