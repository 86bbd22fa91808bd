#pragma once

#include <optional>

#include "app/ui/table/layer_cache.h"
#include "app/ui/table/table_piece.h"
#include "app/ui/table/table_plaque.h"

namespace vorlen {

// The score plaque. It measures its text, and the first measure loads the fonts: a table on
// screen is shown once without it, and it comes with the next event.
class PlaquePiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    void sync(qint64 now) override;
    bool shown() const override { return TablePiece::shown() && _plaque; }
    void beforePaint(bool onScreen) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;

private:
    void make();
    QRectF box() const { return place().place(_plaque->size()); }

    std::optional<MatchPlaque> _plaque;
    LayerCache _layer;
};

}  // namespace vorlen
