/*
 * Builds each suit's outline once in a 100 x 100 box and fills it, scaled, into whatever box is
 * given. Heart and spade are drawn as a left half that addMirroredPip reflects about x = 50, while
 * diamond and club are drawn whole. Entry points taking a name go through requireSuit, which
 * throws on an unknown name; cardInk is the exception and falls back to spade ink. The outlines
 * live in a function-local static array built on first use and shared by every caller.
 */
#include "app/ui/cards/suit_pip.h"

#include <QPainter>

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace vorlen {

namespace {

struct PipCurve {
    QPointF first;
    QPointF second;
    QPointF end;
};

// A pip that is its own mirror image about x = 50: from `top` on the axis along `left`, then
// back along the same curves mirrored, so the two halves cannot drift apart.
void addMirroredPip(QPainterPath& p, QPointF top, std::initializer_list<PipCurve> left) {
    const auto mirror = [](QPointF point) { return QPointF(100 - point.x(), point.y()); };
    const std::vector<PipCurve> curves(left);
    p.moveTo(top);
    for (const PipCurve& curve : curves) p.cubicTo(curve.first, curve.second, curve.end);
    const QPointF bottom = curves.back().end;
    // When the left half ends off the axis, a straight line crosses to its mirror: the spade's
    // last end (34, 94) joins (66, 94), while the heart ends at (50, 20) on the axis and needs
    // none.
    if (bottom.x() != 50) p.lineTo(mirror(bottom));
    // The curves are walked in reverse, each with its two control points swapped, so every
    // mirrored curve ends at the mirror of the previous curve's start, and the last one at the
    // mirror of `top`.
    for (std::size_t i = curves.size(); i-- > 0;) {
        const QPointF from = i == 0 ? top : curves[i - 1].end;
        p.cubicTo(mirror(curves[i].second), mirror(curves[i].first), mirror(from));
    }
    p.closeSubpath();
}

QPainterPath buildPath(Suit suit) {
    QPainterPath p;
    switch (suit) {
        case Suit::carreau:
            p.moveTo(50, 4);
            p.lineTo(90, 50);
            p.lineTo(50, 96);
            p.lineTo(10, 50);
            p.closeSubpath();
            break;
        case Suit::coeur:
            addMirroredPip(p, {50, 92},
                           {{{14, 62}, {8, 42}, {8, 32}},
                            {{8, 16}, {20, 8}, {32, 8}},
                            {{41, 8}, {47, 13}, {50, 20}}});
            break;
        case Suit::pique:
            // The stem's foot is the one straight line, across the bottom.
            addMirroredPip(p, {50, 8},
                           {{{50, 8}, {14, 40}, {14, 62}},
                            {{14, 76}, {25, 84}, {36, 84}},
                            {{42, 84}, {47, 81}, {50, 76}},
                            {{48, 84}, {43, 90}, {34, 94}}});
            break;
        case Suit::trefle:
            p.addEllipse(QPointF(50, 30), 19, 19);
            p.addEllipse(QPointF(27, 62), 19, 19);
            p.addEllipse(QPointF(73, 62), 19, 19);
            // The stem runs clockwise like the discs: with winding fill, opposite turns would
            // cancel out and leave holes where the stem meets the leaves.
            p.moveTo(56, 60);
            p.cubicTo(56, 76, 60, 86, 67, 92);
            p.lineTo(33, 92);
            p.cubicTo(40, 86, 44, 76, 44, 60);
            p.closeSubpath();
            break;
    }
    // Winding fill makes overlapping same-direction parts, such as the club's discs and stem, one
    // solid shape instead of leaving holes where they overlap.
    p.setFillRule(Qt::WindingFill);
    return p;
}

Suit requireSuit(const QString& name) {
    const auto parsed = suitFromName(name.toStdString());
    if (!parsed)
        throw std::invalid_argument((QStringLiteral("لونٌ غير معروف: ") + name).toStdString());
    return *parsed;
}

}  // namespace

const QPainterPath& SuitPip::pathOf(Suit suit) {
    // Built once on first call and indexed by the suit's numeric value, so the order of this list
    // is what maps each Suit to its outline.
    static const std::array<QPainterPath, 4> paths{buildPath(Suit::trefle),
                                                   buildPath(Suit::carreau), buildPath(Suit::coeur),
                                                   buildPath(Suit::pique)};
    return paths[static_cast<size_t>(suit)];
}

QPainterPath SuitPip::pathOf(const QString& suit) {
    return pathOf(requireSuit(suit));
}

QColor SuitPip::cardInk(Suit suit) {
    return suit == Suit::coeur || suit == Suit::carreau ? QColor(0xC8, 0x10, 0x2E)
                                                        : QColor(0x16, 0x16, 0x1D);
}

QColor SuitPip::cardInk(const QString& suit) {
    const auto parsed = suitFromName(suit.toStdString());
    // Unlike pathOf, an unrecognised name does not throw here: it gets the near-black ink of
    // pique.
    return parsed ? cardInk(*parsed) : cardInk(Suit::pique);
}

void SuitPip::paintPip(QPainter& painter, const QRectF& box, Suit suit, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    // Example: a 20 x 30 box scales by 0.2 across and 0.3 down, so the diamond's top (50, 4) lands
    // 10 px right of and 1.2 px below the box's corner.
    painter.scale(box.width() / 100, box.height() / 100);
    painter.fillPath(pathOf(suit), color);
    painter.restore();
}

void SuitPip::paint(QPainter& painter, QPointF topLeft) const {
    // The stored name is parsed on every paint, so an unknown name throws here rather than at
    // construction.
    paintPip(painter, QRectF(topLeft, QSizeF(_size, _size)), requireSuit(_suit), _color);
}

}  // namespace vorlen
