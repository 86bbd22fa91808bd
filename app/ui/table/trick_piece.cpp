#include "app/ui/table/trick_piece.h"

#include <algorithm>

#include "app/ui/cards/card_views.h"
#include "app/ui/table/table_canvas.h"
#include "deck.h"

namespace vorlen {

void TrickPiece::sync(qint64 now) {
    _trick.update(view().trick, view().trickWinner, now);
    if (view().phase != GamePhase::playing) {
        _played.clear();
        return;
    }
    for (const auto& played : view().trick) _played.insert(played.card);
    queueOthersFaces();
}

void TrickPiece::queueOthersFaces() {
    // Any card the player does not hold and no one has played yet may come to the trick from
    // another seat: its bitmap at the trick's width is made on the work pool by the frames
    // before, so that the frame showing it blits it. Those made already cost a look-up, which
    // keeps them in their cache: the cards gone are left to make room for those to come.
    const double width = layout().trickCardWidth;
    for (const Card card : buildDeck()) {
        if (_played.contains(card) ||
            std::find(view().myHand.begin(), view().myHand.end(), card) != view().myHand.end())
            continue;
        table().queueAhead([card, width](const QPainter& painter) {
            CardFace(card).prepareTurn(width, painter.device()->devicePixelRatioF(), 0);
        });
    }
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
