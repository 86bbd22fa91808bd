#include "app/ui/cards/suit_pip.h"

#include <QPainter>

#include <array>
#include <stdexcept>

namespace vorlen {

namespace {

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
            p.moveTo(50, 92);
            p.cubicTo(14, 62, 8, 42, 8, 32);
            p.cubicTo(8, 16, 20, 8, 32, 8);
            p.cubicTo(41, 8, 47, 13, 50, 20);
            p.cubicTo(53, 13, 59, 8, 68, 8);
            p.cubicTo(80, 8, 92, 16, 92, 32);
            p.cubicTo(92, 42, 86, 62, 50, 92);
            p.closeSubpath();
            break;
        case Suit::pique:
            p.moveTo(50, 8);
            p.cubicTo(50, 8, 14, 40, 14, 62);
            p.cubicTo(14, 76, 25, 84, 36, 84);
            p.cubicTo(42, 84, 47, 81, 50, 76);
            p.cubicTo(48, 84, 43, 90, 34, 94);
            p.lineTo(66, 94);
            p.cubicTo(57, 90, 52, 84, 50, 76);
            p.cubicTo(53, 81, 58, 84, 64, 84);
            p.cubicTo(75, 84, 86, 76, 86, 62);
            p.cubicTo(86, 40, 50, 8, 50, 8);
            p.closeSubpath();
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
    return parsed ? cardInk(*parsed) : cardInk(Suit::pique);
}

void SuitPip::paintPip(QPainter& painter, const QRectF& box, Suit suit, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 100, box.height() / 100);
    painter.fillPath(pathOf(suit), color);
    painter.restore();
}

void SuitPip::paint(QPainter& painter, QPointF topLeft) const {
    paintPip(painter, QRectF(topLeft, QSizeF(_size, _size)), requireSuit(_suit), _color);
}

}  // namespace vorlen
