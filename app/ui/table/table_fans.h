#pragma once

#include <QRectF>
#include <QSizeF>

#include <vector>

#include "card.h"

class QPainter;

namespace vorlen {

struct CardSprite;

// A hand held face down: n backs fanned about their bottom centre, in an upright box. A count
// beyond a hand of eight is drawn as eight.
struct PivotFan {
    int count = 0;
    double cardWidth = 0;
    // The back drawn, made already at the device's width of a card (off the UI thread); none:
    // the back of the caches in use.
    const CardSprite* back = nullptr;

    // The step angle between neighbouring cards, in radians.
    double stepAngle() const;
    QSizeF size() const;
    // Paints into `box` (its size()); cards may reach outside it.
    void paint(QPainter& painter, const QRectF& box) const;
};

// An opponent's face-down fan: the pivot fan turned about its centre so its pivot points to its
// owner's edge of the table.
struct OpponentFan {
    PivotFan fan;
    int seat = 2;  // view seat 1, 2 or 3

    // Rotation in radians, clockwise positive on screen.
    double rotation() const;
    void paint(QPainter& painter, const QRectF& box) const;
};

// A hand shown face up after a settled accusation: cards side by side, 0.52 of a card apart.
struct RevealFan {
    std::vector<Card> cards;
    double cardWidth = 0;

    QSizeF size() const;
    void paint(QPainter& painter, const QRectF& box) const;
};

}  // namespace vorlen
