#pragma once

#include <QPainter>
#include <QPointF>
#include <QRegion>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "app/ui/table/table_accessible.h"
#include "app/ui/table/table_layout.h"

namespace vorlen {

class TableCanvas;
struct TableInputs;
struct TableView;
struct VorlenTheme;
class AppLocalizations;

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

// One layer of the table, answering for everything the canvas does with it: keeping its state
// from one rebuild to the next, drawing, moving, hit-testing, acting on a tap and reporting to
// assistive technology. The canvas keeps its pieces in one list (makeTablePieces), bottom first;
// a missing answer means the piece has nothing to say there.
class TablePiece {
public:
    TablePiece(TableCanvas& table, TableRow row) : _table(table), _row(row) {}
    TablePiece(const TablePiece&) = delete;
    TablePiece& operator=(const TablePiece&) = delete;
    virtual ~TablePiece() = default;

    TableRow row() const { return _row; }
    // Where assistive technology reads the piece among the others.
    int readingRank() const { return _readingRank; }
    void setReadingRank(int rank) { _readingRank = rank; }

    // Takes the table's inputs and layout on every rebuild, shown or not.
    virtual void sync(qint64 /*now*/) {}
    // Whether the piece is on the table now: while its row shows, unless it says otherwise.
    virtual bool shown() const;
    // A barrier over the whole table: assistive technology reads only the topmost one.
    virtual bool covers() const { return false; }

    virtual void paint(QPainter& painter, qint64 now) = 0;
    // Where the piece paints at a moment: a paint that misses it leaves the piece out. A piece
    // without one is painted by every paint, and a rebuild repaints the whole table.
    virtual std::optional<QRegion> area(qint64 /*now*/) const { return std::nullopt; }
    // Everything the piece's picture depends on besides its area: a rebuild repaints only the
    // pieces whose look or area changed, where they were and where they are.
    virtual QString look(qint64 /*now*/) const { return {}; }
    // A part whose look changes apart from the rest of the piece (the turn clock's hand), with
    // its own area and look: a rebuild that changes only the part repaints the part alone. The
    // piece's area and look then leave the part out, and a paint that reaches either area
    // paints the piece.
    virtual std::optional<TablePieceLook> part(qint64 /*now*/) const { return std::nullopt; }

    // Whether the piece moves at a moment: the canvas's frames run while any piece does, shown
    // or not.
    virtual bool moving(qint64 /*now*/) const { return false; }
    // Where its motion paints at a moment: what a frame repaints for it.
    virtual QRegion motionArea(qint64 /*now*/) const { return {}; }
    // What the frame log calls its motion.
    virtual QString motionName() const { return {}; }
    // After each paint of the table: what starts once it is first drawn starts here.
    virtual void afterFrame(qint64 /*now*/) {}

    // The part under the point, or nothing so that the pieces below are asked.
    virtual std::optional<TableHit> hit(QPointF /*pos*/) const { return std::nullopt; }
    // A tap that was pressed and released on the same part.
    virtual void activate(const TableHit& /*hit*/, QPointF /*pos*/) {}
    virtual void report(std::vector<TableAccessItem>& /*items*/) {}
    // Escape on a barrier the piece shows: whether it closed it, as its own way out does.
    virtual bool dismiss() { return false; }
    virtual QString tip(const TableHit& /*hit*/) const { return {}; }
    // The window maps the table: what its first frame needs is made meanwhile.
    virtual void prepareShow() {}
    // Before a paint, `onScreen` or into a picture.
    virtual void beforePaint(bool /*onScreen*/) {}

protected:
    TableCanvas& table() const { return _table; }
    const TableInputs& inputs() const;
    const TableView& view() const;
    const TableLayout& layout() const;
    const Placement& place() const { return layout()[_row]; }
    const VorlenTheme& theme() const;
    const AppLocalizations& l10n() const;
    // A hit on the piece's own row.
    std::optional<TableHit> hitIf(bool inside, int part = 0) const {
        if (!inside) return std::nullopt;
        return TableHit{_row, part};
    }

private:
    TableCanvas& _table;
    TableRow _row;
    int _readingRank = 0;
};

// The pieces of a table, bottom first.
std::vector<std::unique_ptr<TablePiece>> makeTablePieces(TableCanvas& table);

}  // namespace vorlen
