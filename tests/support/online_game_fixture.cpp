#include "tests/support/online_game_fixture.h"

namespace vorlen::test {

OnlineGameController& OnlineGameTest::start(std::optional<QString> spectateTableId) {
    game = std::make_unique<OnlineGameController>(
        table.takeClient(),
        [this](GameSound sound) {
            sounds.push_back({clock.nowMs(), sound});
        },
        std::move(spectateTableId));
    QObject::connect(game.get(), &OnlineGameController::changed, [this] { ++notifications; });
    return *game;
}

GameEvent OnlineGameTest::snapshotOf(QString phase, int seat) {
    GameEvent snapshot;
    snapshot.phase = std::move(phase);
    snapshot.seat = seat;
    snapshot.handCounts = {8, 8, 8, 8};
    return snapshot;
}

}  // namespace vorlen::test
