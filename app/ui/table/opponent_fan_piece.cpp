#include "app/ui/table/opponent_fan_piece.h"

#include "app/ui/table/table_canvas.h"
#include "app/ui/table/table_fans.h"

namespace vorlen {

OpponentFanPiece::OpponentFanPiece(TableCanvas& table, TableRow row)
    : TablePiece(table, row),
      _seat(row == TableRow::rightFan  ? 1
            : row == TableRow::leftFan ? 3
                                       : 2) {}

void OpponentFanPiece::sync(qint64) {
    // Hidden while the cards are dealt, the fan is made by the deal's frames as it will show
    // once the deal is over.
    if (view().phase == GamePhase::dealing) {
        table().queueAhead([this](const QPainter& painter) { prepare(painter); });
    }
}

double OpponentFanPiece::reach() const {
    return 1.6 * layout().opponentCardWidth + 16;
}

void OpponentFanPiece::paint(QPainter& painter, qint64) {
    prepare(painter);
    _layer.drawKept(painter, place().rect, reach());
}

void OpponentFanPiece::prepare(const QPainter& painter) {
    const QRectF box = place().rect;
    const double d = layout().opponentCardWidth;
    _layer.prepare(painter, box, reach(), look(0), [&](QPainter& p) {
        if (view().revealedHands) {
            RevealFan{(*view().revealedHands)[size_t(_seat)], d}.paint(p, box);
        } else {
            OpponentFan{{view().handCounts[size_t(_seat)], d}, _seat}.paint(p, box);
        }
    });
}

std::optional<QRegion> OpponentFanPiece::area(qint64) const {
    return areaAround(place().rect, reach());
}

QString OpponentFanPiece::look(qint64) const {
    QString key = QString::number(layout().opponentCardWidth);
    if (view().revealedHands) {
        for (const auto& card : (*view().revealedHands)[size_t(_seat)]) {
            key += QString::fromStdString(card.code());
        }
    } else {
        key += QStringLiteral("#%1").arg(view().handCounts[size_t(_seat)]);
    }
    return key;
}

}  // namespace vorlen
