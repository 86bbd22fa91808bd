#include "app/ui/table/opponent_fan_piece.h"

#include <QPointer>

#include <algorithm>

#include "app/core/work_pool.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_sprites.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/table/table_canvas.h"
#include "app/ui/table/table_fans.h"

namespace vorlen {

OpponentFanPiece::OpponentFanPiece(TableCanvas& table, TableRow row)
    : TablePiece(table, row),
      _seat(row == TableRow::rightFan  ? 1
            : row == TableRow::leftFan ? 3
                                       : 2) {}

void OpponentFanPiece::sync(qint64) {
    if (view().revealedHands) return;
    // The partner's fan starts them for all three.
    if (_seat == 2) prepareRevealedFaces();
    const int count = view().handCounts[size_t(_seat)];
    if (view().phase == GamePhase::dealing) {
        // Hidden while the cards are dealt: made as it will show once the deal is over.
        table().queueAhead([this, count](const QPainter& painter) { makeAhead(painter, count); });
    } else if (view().phase == GamePhase::playing && view().turn == _seat && count > 0) {
        // The seat may play at any moment: its fan goes to the work pool before the many trick
        // faces queued with it, or on a busy machine the play comes first and its frame makes
        // the fan itself.
        table().queueAheadFirst(
            [this, count](const QPainter& painter) { makeAhead(painter, count - 1); });
    }
}

double OpponentFanPiece::reach() const {
    return 1.6 * layout().opponentCardWidth + 16;
}

void OpponentFanPiece::paint(QPainter& painter, qint64) {
    const QRectF box = place().rect;
    const QString key = look(0);
    for (const size_t i : {_shown, 1 - _shown}) {
        if (_layers[i].keeps(painter, box, reach(), key)) {
            if (i != _shown) {
                // The fan made ahead shows from now on: the one it follows is not shown again.
                _layers[_shown].release();
                _shown = i;
            }
            _layers[i].drawKept(painter, box, reach());
            return;
        }
    }
    // Not made ahead: made now, in place of the one shown.
    const double d = layout().opponentCardWidth;
    _layers[_shown].prepare(painter, box, reach(), key, [&](QPainter& p) {
        if (view().revealedHands) {
            RevealFan{(*view().revealedHands)[size_t(_seat)], d}.paint(p, box);
        } else {
            OpponentFan{{view().handCounts[size_t(_seat)], d}, _seat}.paint(p, box);
        }
    });
    _layers[_shown].drawKept(painter, box, reach());
}

void OpponentFanPiece::makeAhead(const QPainter& painter, int count) {
    const QRectF box = faceDownBox(count);
    const QString key = faceDownLook(count);
    if (box.isEmpty()) return;
    for (const auto& layer : _layers) {
        if (layer.keeps(painter, box, reach(), key)) return;
    }
    // The card art is the UI thread's: the back comes as its sprite or a copy of its picture.
    const double d = layout().opponentCardWidth;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (!CardArt::of(CardBack().key())) return;
    auto back = CardSprites::backAnywhere(CardBack(), std::max(1, qRound(d * ratio)));
    // Counted among the pictures being made, so that what waits for them waits for it too.
    PictureCaches* caches = PictureCaches::inUse();
    const QString making = QStringLiteral("fan%1|%2").arg(_seat).arg(key);
    if (caches) caches->turnsMaking.insert(making);
    const QPointer<QObject> alive(caches ? &caches->lifetime : nullptr);
    const LayerCache::Later later{&table(), [caches, alive, making] {
                                      if (alive) caches->turnsMaking.remove(making);
                                  }};
    (void)_layers[1 - _shown].madeLater(
        painter, box, reach(), key,
        [back = std::move(back), box, count, d, seat = _seat](QPainter& p) {
            const CardSprite sprite = back();
            OpponentFan{{count, d, &sprite}, seat}.paint(p, box);
        },
        later, &workPool());
}

void OpponentFanPiece::prepareRevealedFaces() {
    if (view().phase != GamePhase::playing) {
        _played.clear();
        return;
    }
    for (const auto& played : view().trick) _played.insert(played.card);
    const auto& hand = view().myHand;
    for (int i = 0; i < kDeckSize; ++i) {
        const Card card = Card::fromIndex(i);
        if (_played.contains(card) || std::find(hand.begin(), hand.end(), card) != hand.end())
            continue;
        // Made after the hand's and the trick's faces: the queue is made last queued first.
        table().queueAhead([this, card](const QPainter& painter) {
            CardFace(card).prepareTurn(layout().opponentCardWidth,
                                       painter.device()->devicePixelRatioF(), 0);
        });
    }
}

QRectF OpponentFanPiece::faceDownBox(int count) const {
    return place().place(PivotFan{count, layout().opponentCardWidth}.size());
}

QString OpponentFanPiece::faceDownLook(int count) const {
    return QString::number(layout().opponentCardWidth) + QStringLiteral("#%1").arg(count);
}

std::optional<QRegion> OpponentFanPiece::area(qint64) const {
    return areaAround(place().rect, reach());
}

QString OpponentFanPiece::look(qint64) const {
    if (!view().revealedHands) return faceDownLook(view().handCounts[size_t(_seat)]);
    QString key = QString::number(layout().opponentCardWidth);
    for (const auto& card : (*view().revealedHands)[size_t(_seat)]) {
        key += QString::fromStdString(card.code());
    }
    return key;
}

}  // namespace vorlen
