#pragma once

#include "app/ui/players/player_avatar.h"
#include "app/ui/table/seat_card.h"
#include "app/ui/table/table_piece.h"

namespace vorlen {

// A player's seat: the ring with the face, the name plate, the bubbles, and the gift button.
class SeatPiece final : public TablePiece {
public:
    SeatPiece(TableCanvas& table, TableRow row);

    const SeatCard& card() const { return _card; }

    void sync(qint64 now) override;
    void paint(QPainter& painter, qint64 now) override;
    std::optional<QRegion> area(qint64 now) const override;
    QString look(qint64 now) const override;
    bool moving(qint64 now) const override;
    QRegion motionArea(qint64 now) const override;
    QString motionName() const override { return QStringLiteral("seats"); }
    std::optional<TableHit> hit(QPointF pos) const override;
    void activate(const TableHit& hit, QPointF pos) override;
    void report(std::vector<TableAccessItem>& items) override;
    QString tip(const TableHit& hit) const override;

private:
    // The parts of a hit: the seat itself, or its gift button.
    enum Part { seatPart, giftPart };
    QRegion seatArea() const;
    void openPlayer() const;
    void openGift() const;
    // The gift button's tooltip: to everybody from the own seat, else to that seat's player.
    QString giftLabel() const;

    int _seat = 0;  // the view seat
    SeatCard _card;
    AvatarPicture _avatar;
};

}  // namespace vorlen
