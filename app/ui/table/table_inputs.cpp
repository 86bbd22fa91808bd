/*
 * Builds a page's TableInputs from a TableGame: it copies the game's current records, with a
 * default TableView when there is none, and wraps the game's actions in callbacks that hold the
 * game by reference, so the game must outlive the inputs. Fields left unset stay empty.
 */
#include "app/ui/table/table_inputs.h"

namespace vorlen {

TableInputs TableInputs::of(TableGame& game) {
    TableInputs in;
    in.view = game.table().value_or(TableView{});
    in.allowed = game.allowed();
    in.bidBar = game.bidBar();
    in.result = game.shownResult();
    in.seatPlayers = game.seatPlayersByView();
    in.matchSummary = game.matchSummary();
    in.resultButtons.newMatch = true;
    // The actions; the controller ignores one that its state does not allow.
    in.onPlay = [&game](Card card) { game.playCard(card); };
    in.onBid = [&game](BidAction action) { game.placeBid(action); };
    in.onNewMatch = [&game] { game.newMatch(); };
    in.onStartFouja = [&game] { game.startFoujaClaim(); };
    in.onCancelFouja = [&game] { game.cancelFoujaClaim(); };
    in.onAccuseFouja = [&game](int viewSeat) { game.accuseFouja(viewSeat); };
    return in;
}

}  // namespace vorlen
