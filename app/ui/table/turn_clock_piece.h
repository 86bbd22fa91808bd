#pragma once

#include "app/ui/table/layer_cache.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// The faint ring in the trick well and its hand pointing at the seat to act (the dealer while
// cards are dealt). The ring stays as it is from turn to turn; only the small hand is made again,
// and a new turn repaints the hand alone, where it was and where it is.
class TurnClockPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    std::optional<TablePieceLook> part(qint64 now) const override;

private:
    int seat() const;
    QString handKey() const;

    LayerCache _ring;
    LayerCache _hand;
};

}  // namespace vorlen
