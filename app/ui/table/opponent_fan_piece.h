#pragma once

#include "app/ui/table/layer_cache.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// The face-down fan of an opponent (or partner), or the hand revealed at the end of a round.
class OpponentFanPiece final : public TablePiece {
public:
    OpponentFanPiece(TableCanvas& table, TableRow row);

    // How many bitmaps of the fan were made.
    quint64 bitmapsMade() const { return _layer.made(); }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;

private:
    // Makes the fan's bitmap, if it is not kept yet.
    void prepare(const QPainter& painter);
    // Fanned cards reach out of their box by up to a card's height when turned.
    double reach() const;

    int _seat = 0;  // the view seat
    LayerCache _layer;
};

}  // namespace vorlen
