#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include "card.h"

class QPainter;

namespace vorlen {

// The small suit symbol: a suit outline in a 100 x 100 box, filled with one colour and scaled
// to the box it is given.
class SuitPip {
public:
    SuitPip(QString suit, double size, QColor color)
        : _suit(std::move(suit)), _size(size), _color(color) {}

    double size() const { return _size; }
    void paint(QPainter& painter, QPointF topLeft) const;

    // The outline of "trefle", "carreau", "coeur" or "pique" in a 100 x 100 box; any other name
    // throws std::invalid_argument.
    static QPainterPath pathOf(const QString& suit);
    static const QPainterPath& pathOf(Suit suit);
    // Red for coeur and carreau, near-black for anything else.
    static QColor cardInk(const QString& suit);
    static QColor cardInk(Suit suit);
    // Fills the suit outline into `box`, scaled by (width / 100, height / 100).
    static void paintPip(QPainter& painter, const QRectF& box, Suit suit, const QColor& color);

private:
    QString _suit;
    double _size;
    QColor _color;
};

}  // namespace vorlen
