#pragma once

#include <memory>
#include <optional>

#include "app/game/offline/offline_game_controller.h"
#include "app/ui/kit/screen.h"

namespace vorlen {

class Sfx;
class TableCanvas;
class TableStage;

// An offline match against three computer players. The page owns the match's controller for as
// long as it is open, hands its records and actions to the table inside the portrait stage and
// ends the match, silently, when it closes.
class GamePage final : public Screen {
    Q_OBJECT
public:
    GamePage(const AppScope& scope, Sfx& sfx, OfflineGameControllerOptions options = {},
             QWidget* parent = nullptr);
    ~GamePage() override;

    OfflineGameController& controller() { return *_controller; }
    TableCanvas& table() { return *_table; }
    // The name shown at the user's seat: the signed-in account's name, else the local player
    // name, else "أنت".
    QString seatName() const;
    // The rating shown at the user's seat: the account's once its statistics are loaded.
    std::optional<int> seatRating() const;

protected:
    void sync() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Sfx& _sfx;
    std::unique_ptr<OfflineGameController> _controller;
    TableCanvas* _table;
    TableStage* _stage;
};

}  // namespace vorlen
