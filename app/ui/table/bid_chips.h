#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>

#include "card.h"

class QPainter;

namespace vorlen {

struct VorlenTheme;

// A suit contract as a square chip: a dark rounded square holding a light disc with the pip.
// Shown in the bid bar and as a seat's bid bubble.
namespace SuitBidChip {
// Corner radius of a chip of that side, on all four corners.
constexpr double radiusFor(double side) {
    return 0.28 * side;
}
// Paints the chip into a square box; the pip takes the suit's card ink unless `pipColor` is set.
void paint(QPainter& p, const QRectF& box, Suit suit, std::optional<QColor> pipColor = {});
}  // namespace SuitBidChip

enum class BidPillTone { pass, high, akwins, disabled };

// A text contract (pass, sans, tout, Coinche) as a pill.
namespace BidPill {
constexpr double kDefaultHeight = 38;
constexpr double radiusFor(double height) {
    return 0.58 * height;
}
// The shrink-wrapped width: the text plus 12/38 of the height on each side.
double widthFor(const QString& label, double height = kDefaultHeight);
// Paints the pill filling `box`; a label wider than the room is scaled down to fit.
void paint(QPainter& p, const QRectF& box, const QString& label, BidPillTone tone,
           const VorlenTheme& theme);
}  // namespace BidPill

}  // namespace vorlen
