/*
 * Builds the online controller on a ScriptedTable's client and the virtual clock, recording sounds
 * with their times and counting change notifications; start replaces any earlier controller and
 * table, and the destructor drops the controller before clearing the localization that useFrench
 * may have set.
 */
#include "tests/support/online_game_fixture.h"

#include "app/l10n/app_localizations.h"

namespace vorlen::test {

OnlineGameTest::~OnlineGameTest() {
    game.reset();
    AppText::setCurrent(nullptr);
}

void OnlineGameTest::useFrench() {
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
}

OnlineGameController& OnlineGameTest::start(std::optional<QString> spectateTableId) {
    // The old controller goes before its table is replaced, so its client is destroyed while the
    // channels that made it still exist.
    game.reset();
    table = std::make_unique<ScriptedTable>();
    game = std::make_unique<OnlineGameController>(
        table->takeClient(),
        [this](GameSound sound) {
            sounds.push_back({clock.nowMs(), sound});
        },
        std::move(spectateTableId));
    QObject::connect(game.get(), &OnlineGameController::changed, [this] { ++notifications; });
    return *game;
}

GameEvent snapshotOf(QString phase, int seat) {
    GameEvent snapshot;
    snapshot.phase = std::move(phase);
    snapshot.seat = seat;
    // Eight cards counted per seat while myHand stays empty.
    snapshot.handCounts = {8, 8, 8, 8};
    return snapshot;
}

}  // namespace vorlen::test
