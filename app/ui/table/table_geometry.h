#pragma once

#include <QRectF>
#include <QSizeF>

#include "app/ui/table/table_config.h"

namespace vorlen {

// The rail and felt rectangles of a table of a given size, in logical pixels.
struct TableGeometry {
    QRectF outer;  // the whole table
    QRectF felt;   // the playing field
    double rail = 0;
    double radius = 0;  // outer corner radius
    double minSide = 0;

    static TableGeometry of(QSizeF size, const TableConfig& config);

    // Corner radius of the felt: the outer radius less most of the rail, never below 2.
    double feltRadius() const;
    // Top edge of the flag's lower band.
    double flagBottomBandTop() const { return felt.bottom() - 0.15 * felt.height(); }
};

}  // namespace vorlen
