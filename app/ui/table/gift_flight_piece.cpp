/*
 * Wraps a gift flight layer as a table piece: sync passes it the current flight, and paint and the
 * repaint area both follow the layer's bounds in the piece's rect.
 */
#include "app/ui/table/gift_flight_piece.h"

#include "app/ui/table/table_canvas.h"

namespace vorlen {

void GiftFlightPiece::sync(qint64 now) {
    _flight.setFlight(inputs().giftFlight, now);
}

void GiftFlightPiece::paint(QPainter& painter, qint64 now) {
    _flight.paint(painter, place().rect, theme(), now);
}

std::optional<QRegion> GiftFlightPiece::area(qint64 now) const {
    return motionArea(now);
}

QString GiftFlightPiece::look(qint64 now) const {
    const auto& flight = _flight.flight();
    // The key changes with a new flight id or when the animation stops; no flight shows as -1.
    return QStringLiteral("%1|%2").arg(flight ? flight->id : -1).arg(_flight.animating(now));
}

bool GiftFlightPiece::moving(qint64 now) const {
    return _flight.animating(now);
}

QRegion GiftFlightPiece::motionArea(qint64 now) const {
    return areaAround(_flight.bounds(place().rect, now), 1);
}

}  // namespace vorlen
