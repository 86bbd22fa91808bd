/*
 * Keeps one BidBubble per view seat in step with the view's seatBids and paints those the layout
 * shows. A seat's bubble is rebuilt only when its bid changes, which starts its entry at that
 * moment; when the bid stays the same, only its label is refreshed, and a seat with no bid loses
 * its bubble. area, look and report cover every shown bubble. moving and motionArea let the frames
 * repaint only bubbles still entering. While cards are dealt, sync also queues bubble pictures
 * ahead of time.
 */
#include "app/ui/table/bid_bubbles_piece.h"

#include <algorithm>

#include "app/game/bid_texts.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {

void BidBubblesPiece::sync(qint64 now) {
    // While the cards are dealt the frames make the pictures the bubbles of the coming bids pop
    // in with, one a frame: an entry only draws them.
    if (view().phase == GamePhase::dealing) {
        for (const char* code : {"P", "BT", "BC", "BH", "BS", "BN", "BA"}) {
            table().queueAhead([this, code](const QPainter& painter) {
                // The optional from bidActionFromCode is dereferenced unchecked, so each code
                // listed must resolve to an action.
                const SeatBid bid{*bidActionFromCode(code)};
                (void)BidBubble(bid, bidLabel(l10n(), bid), 0)
                    .picture(painter.device()->devicePixelRatioF(), theme());
            });
        }
    }
    for (size_t k = 0; k < 4; ++k) {
        const auto& bid = view().seatBids[k];
        if (!bid) {
            _bubbles[k].reset();
        } else if (!_bubbles[k] || _bubbles[k]->bid() != *bid) {
            _bubbles[k] = std::make_unique<BidBubble>(*bid, bidLabel(l10n(), *bid), now);
        } else {
            _bubbles[k]->setLabel(bidLabel(l10n(), *bid));
        }
    }
}

const BidBubble* BidBubblesPiece::shownBubble(size_t k) const {
    return layout().bidBubbles[k].shown ? _bubbles[k].get() : nullptr;
}

QRectF BidBubblesPiece::box(size_t k) const {
    // This dereferences the seat's bubble, so callers pass only seats for which shownBubble
    // returned non-null.
    return layout().bidBubbles[k].place(_bubbles[k]->size());
}

void BidBubblesPiece::paint(QPainter& painter, qint64 now) {
    for (size_t k = 0; k < 4; ++k) {
        if (const auto* bubble = shownBubble(k)) bubble->paint(painter, box(k), theme(), now);
    }
}

QRegion BidBubblesPiece::bubblesArea(std::optional<qint64> enteringAt) const {
    QRegion area;
    for (size_t k = 0; k < 4; ++k) {
        const auto* bubble = shownBubble(k);
        // With enteringAt set, a bubble no longer animating at that moment is skipped; without it,
        // every shown bubble counts.
        if (!bubble || (enteringAt && !bubble->animating(*enteringAt))) continue;
        // The shadow, grown by the entry's overshoot.
        area |= areaAround(box(k), 28);
    }
    return area;
}

std::optional<QRegion> BidBubblesPiece::area(qint64) const {
    return bubblesArea();
}

QString BidBubblesPiece::look(qint64 now) const {
    QStringList key{theme().name};
    for (size_t k = 0; k < 4; ++k) {
        if (const auto* bubble = shownBubble(k)) {
            key << QString::number(k) << bubble->label() << QString::number(bubble->entry(now));
        }
    }
    return key.join(u'|');
}

bool BidBubblesPiece::moving(qint64 now) const {
    // Every stored bubble is checked here, whether the layout shows it or not.
    return std::any_of(_bubbles.begin(), _bubbles.end(),
                       [now](const auto& bubble) { return bubble && bubble->animating(now); });
}

QRegion BidBubblesPiece::motionArea(qint64 now) const {
    // The bubbles at rest are left as they are shown.
    return bubblesArea(now);
}

void BidBubblesPiece::report(std::vector<TableAccessItem>& items) {
    for (size_t k = 0; k < 4; ++k) {
        if (const auto* bubble = shownBubble(k)) {
            // Read-only text items with no action attached.
            items.push_back({bubble->label(), QAccessible::StaticText, box(k), true, {}});
        }
    }
}

}  // namespace vorlen
