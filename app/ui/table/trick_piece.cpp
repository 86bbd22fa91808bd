#include "app/ui/table/trick_piece.h"

#include "app/ui/table/table_canvas.h"

namespace vorlen {

void TrickPiece::sync(qint64 now) {
    _trick.update(view().trick, view().trickWinner, now);
}

void TrickPiece::paint(QPainter& painter, qint64 now) {
    _trick.paint(painter, place().rect, layout().trickCardWidth, now);
}

std::optional<QRegion> TrickPiece::area(qint64 now) const {
    return motionArea(now);
}

QString TrickPiece::look(qint64 now) const {
    QStringList key;
    for (const auto& card : _trick.cards()) {
        const QPointF at = card.position.value(now);
        key << QString::fromStdString(card.card.code()) << QString::number(card.seat)
            << QString::number(at.x()) << QString::number(at.y())
            << QString::number(card.opacity.value(now)) << QString::number(card.scale.value(now));
    }
    return key.join(u'|');
}

bool TrickPiece::moving(qint64 now) const {
    return _trick.animating(now);
}

QRegion TrickPiece::motionArea(qint64 now) const {
    return areaAround(_trick.bounds(place().rect, layout().trickCardWidth, now), 1);
}

void TrickPiece::afterFrame(qint64 now) {
    // The cards drawn for the first time head for their places from here.
    _trick.afterFrame(now);
}

}  // namespace vorlen
