#include "app/ui/table/trick_well_piece.h"

#include "app/ui/table/table_canvas.h"
#include "app/ui/table/table_plaque.h"

namespace vorlen {
namespace {

// The well's antialiased edge reaches past its box.
constexpr double kTrickWellMargin = 2;

}  // namespace

void TrickWellPiece::paint(QPainter& painter, qint64) {
    const QRectF box = place().rect;
    table().drawLayer(_layer, painter, box, kTrickWellMargin, look(0),
                      [box](QPainter& p) { paintTrickWell(p, box); });
}

std::optional<QRegion> TrickWellPiece::area(qint64) const {
    return areaAround(place().rect, kTrickWellMargin);
}

QString TrickWellPiece::look(qint64) const {
    // Its box is its area: nothing else changes its picture.
    return {};
}

}  // namespace vorlen
