#pragma once

#include <memory>

#include "app/ui/table/bid_bar.h"
#include "app/ui/table/layer_cache.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// The bidding bar above the hand. Only its options take a tap: the title and the room around
// them leave it to what lies under the bar (the chat button beside it).
class BidBarPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    const BidBar* bar() const { return _bar.get(); }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    std::optional<TableHit> hit(QPointF pos) const override;
    void activate(const TableHit& hit, QPointF pos) override;
    void report(std::vector<TableAccessItem>& items) override;

private:
    void bid(BidAction action) const;

    std::unique_ptr<BidBar> _bar;
    // The bar's picture while it shows; each time it comes, its words and chips are painted on
    // the text thread.
    LayerCache _layer;
};

}  // namespace vorlen
