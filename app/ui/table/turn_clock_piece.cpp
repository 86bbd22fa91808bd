/*
 * The turn clock draws from two cached layers: the ring, keyed only by the theme name, and the
 * hand, keyed by seat, team colour and theme. part() gives the hand's bounds and key, so a change
 * of seat can repaint just the hand.
 */
#include "app/ui/table/turn_clock_piece.h"

#include "app/theme/vorlen_theme.h"
#include "app/ui/table/table_animations.h"
#include "app/ui/table/table_canvas.h"
#include "app/ui/table/table_plaque.h"

namespace vorlen {

// While cards are dealt the hand points at the dealer; otherwise it points at the seat whose turn
// it is.
int TurnClockPiece::seat() const {
    return view().phase == GamePhase::dealing ? view().dealerSeat : view().turn;
}

QString TurnClockPiece::handKey() const {
    return QStringLiteral("%1|%2|%3")
        .arg(seat())
        .arg(teamColor(seat(), theme()).rgba())
        .arg(theme().name);
}

void TurnClockPiece::paint(QPainter& painter, qint64) {
    const QRectF box = place().rect;
    const int at = seat();
    table().drawLayer(_ring, painter, box, 2, theme().name,
                      [box, theme = theme()](QPainter& p) { TurnClock::paintRing(p, box, theme); });
    // The hand layer covers only the hand's bounds with no margin, while part() widens the same
    // bounds by one pixel.
    table().drawLayer(_hand, painter, TurnClock::handBounds(box, at), 0, handKey(),
                      [box, at, colour = teamColor(at, theme())](QPainter& p) {
                          TurnClock::paintHand(p, box, at, colour);
                      });
}

std::optional<QRegion> TurnClockPiece::area(qint64) const {
    return areaAround(place().rect, 2);
}

// Only the theme is in the look, so a seat change alone leaves it unchanged and shows through
// part() instead.
QString TurnClockPiece::look(qint64) const {
    return theme().name;
}

std::optional<TablePieceLook> TurnClockPiece::part(qint64) const {
    return TablePieceLook{areaAround(TurnClock::handBounds(place().rect, seat()), 1), handKey()};
}

}  // namespace vorlen
