#pragma once

#include <unordered_set>

#include "app/ui/table/table_animations.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// The cards of the running trick, coming in from their players and leaving for the winner.
class TrickPiece final : public TablePiece {
public:
    using TablePiece::TablePiece;

    const TrickLayer& layer() const { return _trick; }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    bool moving(qint64 now) const override;
    QRegion motionArea(qint64 now) const override;
    QString motionName() const override { return QStringLiteral("trick"); }
    void afterFrame(qint64 now) override;

private:
    // Queues the bitmaps of the cards the other seats may play, as the trick shows them.
    void queueOthersFaces();

    TrickLayer _trick;
    // The cards played so far in the round being played: no seat holds them any more.
    std::unordered_set<Card> _played;
};

}  // namespace vorlen
