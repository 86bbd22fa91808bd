/*
 * Builds the table's pieces, one per row, and gives each piece its view of the shared canvas.
 * makeTablePieces chains a small builder that constructs every piece against the same TableCanvas
 * and stores it in paint order. The TablePiece accessors below all read through that canvas, so
 * every piece sees the same inputs, layout, theme and localizations.
 */
#include "app/ui/table/bid_bar_piece.h"
#include "app/ui/table/bid_bubbles_piece.h"
#include "app/ui/table/deal_piece.h"
#include "app/ui/table/felt_piece.h"
#include "app/ui/table/fouja_pieces.h"
#include "app/ui/table/gift_flight_piece.h"
#include "app/ui/table/hand_piece.h"
#include "app/ui/table/opponent_fan_piece.h"
#include "app/ui/table/plaque_piece.h"
#include "app/ui/table/reaction_piece.h"
#include "app/ui/table/result_piece.h"
#include "app/ui/table/seat_piece.h"
#include "app/ui/table/table_canvas.h"
#include "app/ui/table/tool_button_piece.h"
#include "app/ui/table/trick_piece.h"
#include "app/ui/table/trick_well_piece.h"
#include "app/ui/table/turn_clock_piece.h"
#include "app/ui/table/turn_pieces.h"

namespace vorlen {
namespace {

// The list being made.
struct TablePieceList {
    // The one canvas every piece is built against.
    TableCanvas& table;
    std::vector<std::unique_ptr<TablePiece>> pieces;

    template <typename Piece>
    TablePieceList& add(TableRow row, int readingRank = 0) {
        auto piece = std::make_unique<Piece>(table, row);
        piece->setReadingRank(readingRank);
        pieces.push_back(std::move(piece));
        return *this;
    }
};

}  // namespace

std::vector<std::unique_ptr<TablePiece>> makeTablePieces(TableCanvas& table) {
    // One piece type can take several rows: three opponent fans and four seats, told apart only by
    // the row each is given.
    TablePieceList list{table, {}};
    // Bottom first: the order the pieces paint in (the upper ones take the pointer first), each
    // on its row, with where assistive technology reads it among the others when nothing covers
    // the table (lower first; a piece that reports nothing needs none).
    list.add<FeltPiece>(TableRow::felt)
        .add<PlaquePiece>(TableRow::plaque)
        .add<OpponentFanPiece>(TableRow::partnerFan)
        .add<SeatPiece>(TableRow::seat2, 2)
        .add<OpponentFanPiece>(TableRow::rightFan)
        .add<SeatPiece>(TableRow::seat1, 3)
        .add<OpponentFanPiece>(TableRow::leftFan)
        .add<SeatPiece>(TableRow::seat3, 4)
        .add<BidBubblesPiece>(TableRow::bidBubbles, 8)
        .add<TrickWellPiece>(TableRow::trickWell)
        .add<TurnClockPiece>(TableRow::turnClock)
        .add<TrickPiece>(TableRow::trick)
        .add<SeatPiece>(TableRow::seat0, 5)
        .add<HandPiece>(TableRow::handFan, 12)
        .add<ReactionPiece>(TableRow::reactionButton, 11)
        .add<FoujaButtonPiece>(TableRow::foujaButton, 10)
        .add<ChatButtonPiece>(TableRow::tableControls, 6)
        .add<LeaveButtonPiece>(TableRow::leaveButton, 1)
        .add<FoujaClaimPiece>(TableRow::foujaClaim)
        .add<FoujaFreezePiece>(TableRow::foujaFreeze)
        .add<TurnBarPiece>(TableRow::turnBar)
        .add<TurnCuePiece>(TableRow::turnCue, 7)
        .add<DealPiece>(TableRow::dealing)
        .add<BidBarPiece>(TableRow::bidBar, 9)
        .add<ResultPiece>(TableRow::resultPanel)
        .add<GiftFlightPiece>(TableRow::giftFlight);
    // list.pieces is a member of a local, so it is moved out explicitly rather than copied.
    return std::move(list.pieces);
}

bool TablePiece::shown() const {
    // Visibility is the shown flag of place(), not something stored in the piece.
    return place().shown;
}

// This and the accessors below read through the canvas on each call, so a piece sees the canvas's
// current inputs, layout, theme and localizations.
const TableInputs& TablePiece::inputs() const {
    return _table.inputs();
}

const TableView& TablePiece::view() const {
    // Shorthand for the view held inside the inputs.
    return _table.inputs().view;
}

const TableLayout& TablePiece::layout() const {
    return _table.tableLayout();
}

const VorlenTheme& TablePiece::theme() const {
    return _table.theme();
}

const AppLocalizations& TablePiece::l10n() const {
    return _table.l10n();
}

}  // namespace vorlen
