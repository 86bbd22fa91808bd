#include "app/ui/table/table_fans.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ui/cards/card_views.h"

namespace vorlen {

double PivotFan::stepAngle() const {
    if (count <= 1) return 0;
    return std::min(0.95 / (count - 1), 0.17);
}

QSizeF PivotFan::size() const {
    if (count < 1) return {};
    const double a = cardWidth;
    const double centre = (count - 1) / 2.0;
    return {a + 2 * 1.4 * a * std::sin(stepAngle() * centre), 1.4 * a * 1.06};
}

void PivotFan::paint(QPainter& painter, const QRectF& box) const {
    if (count < 1) return;
    const double a = cardWidth;
    const double h = CardShell::heightFor(a);
    const double centre = (count - 1) / 2.0;
    const QPointF pivot(box.center().x(), box.bottom());
    const CardBack back;
    for (int i = 0; i < count; ++i) {
        painter.save();
        painter.translate(pivot);
        painter.rotate((i - centre) * stepAngle() * 180 / std::numbers::pi);
        back.paint(painter, QRectF(-a / 2, -h, a, h));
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
