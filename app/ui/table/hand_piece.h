#pragma once

#include "app/ui/table/player_hand_fan.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// The viewer's own hand. The fan follows the pointer and the keys itself; the canvas routes
// them to it.
class HandPiece final : public TablePiece {
public:
    HandPiece(TableCanvas& table, TableRow row);

    const PlayerHandFan& fan() const { return _fan; }
    PlayerHandFan& fan() { return _fan; }
    // A point on the card where a tap plays it, in the table's coordinates.
    std::optional<QPointF> cardPoint(Card card) const;
    // The pointer, in the table's coordinates.
    void mousePress(QPointF pos);
    void mouseMove(QPointF pos, bool down);
    void mouseRelease(QPointF pos);

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    bool moving(qint64 now) const override;
    QRegion motionArea(qint64 now) const override;
    QString motionName() const override { return QStringLiteral("hand"); }
    std::optional<TableHit> hit(QPointF pos) const override;
    void report(std::vector<TableAccessItem>& items) override;
    // The hand as the table's first Tab stop, from the deal on: Enter there plays the chosen
    // card. Nothing for a spectator, who holds no hand.
    std::optional<TableAccessItem> stop();

private:
    QPointF origin() const { return place().rect.topLeft(); }
    QRegion handArea() const;
    // Queues the bitmaps of the cards the coming frames will draw.
    void queueFaces();

    PlayerHandFan _fan;
    // Where the hand was last painted.
    QRegion _shownArea;
};

}  // namespace vorlen
