// The offline match as the table sees it: the user always sits at absolute seat 0, so view
// seats and absolute seats are the same.
#include "app/game/offline/offline_game_controller.h"

namespace vorlen {

std::optional<RoundResult> OfflineGameController::shownResult() const {
    // The result covers the table only while the round is over; a new round hides it.
    if (_phase != GamePhase::done) return std::nullopt;
    return _roundResult;
}

std::vector<SeatPlayer> OfflineGameController::seatPlayersByView() const {
    const auto& players = seatPlayers();
    return {players.begin(), players.end()};
}

TableAllowed OfflineGameController::allowed() const {
    TableAllowed allowed;
    allowed.play = true;
    allowed.bid = true;
    allowed.fouja = true;
    return allowed;
}

}  // namespace vorlen
