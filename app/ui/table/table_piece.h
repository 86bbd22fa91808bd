#pragma once

#include <QPainter>
#include <QPointF>
#include <QRegion>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "app/ui/table/table_accessible.h"
#include "app/ui/table/table_layout.h"

namespace vorlen {

// What a pointer lands on: one part of a piece (a button, a bid option, a seat's gift button), or
// a barrier that takes the press and does nothing.
struct TableHit {
    TableRow row = TableRow::felt;
    int part = 0;
    bool barrier = false;

    friend bool operator==(const TableHit&, const TableHit&) = default;
};

// Where a piece paints at a moment and everything its picture then depends on: the same look
// paints the same pixels in the same place.
struct TablePieceLook {
    QRegion area;
    QString key;

    friend bool operator==(const TablePieceLook&, const TablePieceLook&) = default;
};

// The whole pixels a box reaches with `margin` around it.
inline QRegion areaAround(const QRectF& box, double margin) {
    if (box.isEmpty()) return {};
    return box.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

// One shown layer of the table, answering for everything the canvas does with it: drawing,
// hit-testing, acting on a tap and reporting to assistive technology. The table keeps its pieces
// in one list, bottom first; a missing answer means the piece has nothing to say there.
struct TablePiece {
    TableRow row = TableRow::felt;
    // Where assistive technology reads the piece among the others.
    int readingRank = 0;
    // A barrier over the whole table: assistive technology reads only the topmost one.
    bool covers = false;

    std::function<void(QPainter&, qint64 now)> paint;
    // Where the piece paints at a moment: a paint that misses it leaves the piece out. A piece
    // without one is painted by every paint.
    using Area = std::function<QRegion(qint64 now)>;
    Area area;
    // Everything the piece's picture depends on besides its area: a rebuild repaints only the
    // pieces whose look or area changed, where they were and where they are. A piece without
    // one is repainted with the whole table.
    using Look = std::function<QString(qint64 now)>;
    Look look;
    // A part whose look changes apart from the rest of the piece (the turn clock's hand), with
    // its own area and look: a rebuild that changes only the part repaints the part alone. The
    // piece's area and look then leave the part out, and a paint that reaches either area
    // paints the piece.
    Area partArea;
    Look partLook;
    // The part under the point, or nothing so that the pieces below are asked.
    std::function<std::optional<TableHit>(QPointF)> hit;
    // A tap that was pressed and released on the same part.
    std::function<void(const TableHit&, QPointF)> activate;
    std::function<void(std::vector<TableAccessItem>&)> report;
    std::function<QString(const TableHit&)> tip;
};

}  // namespace vorlen
