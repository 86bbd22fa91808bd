/*
 * Draws card hands: a face-down fan of backs turned about one pivot at its box's bottom centre,
 * that fan rotated towards an opponent, and a face-up overlapping row. PivotFan's size() and
 * paint() share stepAngle() and the clamped count, so the box the layout reserves matches the
 * spread that is painted.
 */
#include "app/ui/table/table_fans.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ui/cards/card_views.h"
#include "deck.h"

namespace vorlen {
namespace {

// No hand holds more than its share of the deck, whatever number the fan is given.
int shownCount(int count) {
    // Negative counts draw nothing.
    return std::clamp(count, 0, kDeckSize / kSeatCount);
}

}  // namespace

double PivotFan::stepAngle() const {
    const int n = shownCount(count);
    if (n <= 1) return 0;
    // Eight cards: 0.95 / 7 ≈ 0.136 rad each; four cards would get 0.317, capped at 0.17.
    return std::min(0.95 / (n - 1), 0.17);
}

QSizeF PivotFan::size() const {
    const int n = shownCount(count);
    if (n < 1) return {};
    const double a = cardWidth;
    const double centre = (n - 1) / 2.0;
    // The width adds the sideways swing of the outer cards at radius 1.4a; a = 50, n = 8: 50 + 140
    // × sin(0.475) ≈ 114.
    return {a + 2 * 1.4 * a * std::sin(stepAngle() * centre), 1.4 * a * 1.06};
}

void PivotFan::paint(QPainter& painter, const QRectF& box) const {
    const int n = shownCount(count);
    if (n < 1) return;
    const double a = cardWidth;
    const double h = CardShell::heightFor(a);
    const double centre = (n - 1) / 2.0;
    const QPointF pivot(box.center().x(), box.bottom());
    const CardBack cardBack;
    for (int i = 0; i < n; ++i) {
        painter.save();
        painter.translate(pivot);
        painter.rotate((i - centre) * stepAngle() * 180 / std::numbers::pi);
        // The card's bottom centre sits at the origin, so each card turns about the shared pivot.
        const QRectF card(-a / 2, -h, a, h);
        if (back) {
            CardBack::paint(painter, card, *back);
        } else {
            cardBack.paint(painter, card);
        }
        painter.restore();
    }
}

double OpponentFan::rotation() const {
    if (seat == 1) return -std::numbers::pi / 2;
    if (seat == 3) return std::numbers::pi / 2;
    return std::numbers::pi;
}

void OpponentFan::paint(QPainter& painter, const QRectF& box) const {
    painter.save();
    painter.translate(box.center());
    painter.rotate(rotation() * 180 / std::numbers::pi);
    painter.translate(-box.center());
    fan.paint(painter, box);
    painter.restore();
}

QSizeF RevealFan::size() const {
    if (cards.empty()) return {};
    const double a = cardWidth;
    // Three cards, a = 50: 2 × 26 + 50 = 102 wide.
    return {double(cards.size() - 1) * 0.52 * a + a, 1.4 * a};
}

void RevealFan::paint(QPainter& painter, const QRectF& box) const {
    const double a = cardWidth;
    for (size_t i = 0; i < cards.size(); ++i) {
        CardFace(cards[i]).paint(painter, QRectF(box.left() + double(i) * 0.52 * a, box.top(), a,
                                                 CardShell::heightFor(a)));
    }
}

}  // namespace vorlen
