#include "app/ui/table/deal_piece.h"

#include "app/core/heap.h"
#include "app/core/scheduler.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {
namespace {

// The card pictures a table draws from, if any: the window's, or those in use for a table drawn
// outside a window.
CardArtStore* cardArtOf(const QWidget* table) {
    PictureCaches* pictures = picturesOf(table);
    if (!pictures) pictures = PictureCaches::inUse();
    return pictures ? &pictures->art : nullptr;
}

}  // namespace

void DealPiece::sync(qint64) {
    if (!place().shown) {
        _dealing.reset();
        return;
    }
    if (!_dealing) releaseFreeHeap();  // what the last deal drew is gone
    if (!_dealing || _dealing->rest() != view().dealingRest) {
        _dealing = std::make_unique<DealingLayer>(view().dealingRest);
    }
    // A deal held for its cards' pictures starts once they are there.
    _art = cardArtOf(&table());
    if (_art) {
        QObject::connect(_art, &CardArtStore::changed, &table(), &TableCanvas::requestFrames,
                         Qt::UniqueConnection);
    }
}

bool DealPiece::held() const {
    return _dealing && _art && _art->loading();
}

void DealPiece::paint(QPainter& painter, qint64 now) {
    if (held()) return;
    _dealing->paint(painter, place().rect, table().rect(), view().dealerSeat,
                    layout().opponentCardWidth, now);
}

QRegion DealPiece::dealArea(qint64 now) const {
    if (!_dealing || !place().shown) return {};
    return areaAround(
        _dealing->bounds(place().rect, view().dealerSeat, layout().opponentCardWidth, now), 1);
}

std::optional<QRegion> DealPiece::area(qint64 now) const {
    return dealArea(now);
}

QString DealPiece::look(qint64) const {
    return QStringLiteral("%1|%2|%3").arg(_dealing->rest()).arg(held()).arg(view().dealerSeat);
}

bool DealPiece::moving(qint64 now) const {
    return _dealing && !held() && _dealing->animating(now);
}

QRegion DealPiece::motionArea(qint64 now) const {
    return dealArea(now);
}

void DealPiece::afterFrame(qint64) {
    // The deal's clock starts once its first frame is done, however long that frame took.
    if (_dealing && !held() && _dealing->afterFrame(Scheduler::instance().nowMs()) &&
        inputs().onDealShown) {
        inputs().onDealShown();
    }
}

}  // namespace vorlen
