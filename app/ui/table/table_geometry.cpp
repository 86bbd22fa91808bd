/*
 * Derives the rail, felt rectangle and corner radius of a table area from its shorter side and the
 * config's factors.
 */
#include "app/ui/table/table_geometry.h"

#include <algorithm>

namespace vorlen {

TableGeometry TableGeometry::of(QSizeF size, const TableConfig& config) {
    TableGeometry g;
    g.outer = QRectF(QPointF(0, 0), size);
    g.minSide = std::min(size.width(), size.height());
    g.rail = config.railFactor * g.minSide;
    g.felt = g.outer.adjusted(g.rail, g.rail, -g.rail, -g.rail);
    g.radius = config.radiusFactor * g.minSide;
    return g;
}

double TableGeometry::feltRadius() const {
    // Radius 10, rail 12: 1.6, raised to 2.
    return std::max(2.0, radius - 0.7 * rail);
}

}  // namespace vorlen
