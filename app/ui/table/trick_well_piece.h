#pragma once

#include "app/ui/table/layer_cache.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// The circle in the middle of the felt: a piece that paints from one bitmap, says where and what
// it paints, and takes no input.
class TrickWellPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;

private:
    LayerCache _layer;
};

}  // namespace vorlen
