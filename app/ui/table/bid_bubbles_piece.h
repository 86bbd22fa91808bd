#pragma once

#include <array>
#include <memory>
#include <optional>

#include "app/ui/table/table_animations.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// The bubbles by the seats with each player's last bid, kept while the bid stays the same.
class BidBubblesPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    const BidBubble* bubble(int viewSeat) const { return _bubbles[size_t(viewSeat)].get(); }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    bool moving(qint64 now) const override;
    QRegion motionArea(qint64 now) const override;
    QString motionName() const override { return QStringLiteral("bubbles"); }
    void report(std::vector<TableAccessItem>& items) override;

private:
    // The bubble of a view seat where it shows, else null, and its box.
    const BidBubble* shownBubble(size_t viewSeat) const;
    QRectF box(size_t viewSeat) const;
    // Where the bubbles paint: all of them, or those still entering at a moment.
    QRegion bubblesArea(std::optional<qint64> enteringAt = std::nullopt) const;

    std::array<std::unique_ptr<BidBubble>, 4> _bubbles;
};

}  // namespace vorlen
