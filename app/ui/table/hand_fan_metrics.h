#pragma once

namespace vorlen {

// Card width, spacing and arch of the player's fanned hand.
struct HandFanMetrics {
    int count = 0;
    double cardWidth = 0;
    double step = 0;   // between the left edges of neighbouring cards
    double curve = 0;  // arch coefficient

    // The widest spacing (overlap 0.35 up to 0.60) at which the hand fits `maxWidth`; when none
    // fits, the cards shrink so that overlap 0.60 fills `maxWidth` exactly. Cards never grow.
    static HandFanMetrics fit(int count, double maxWidth, double cardWidth);
    static HandFanMetrics raw(int count, double cardWidth, double stepFraction);

    double centre() const { return (count - 1) / 2.0; }
    double arcRise() const { return curve * centre() * centre(); }
    // Holds a lifted card (8 % larger, 30 px up), the arch and the tilt of the outer cards.
    double height() const { return 1.4 * cardWidth * 1.08 + arcRise() + 30 + 0.12 * cardWidth; }
    double width() const { return 2 * cardWidth + (count - 1) * step; }
    // How far card i's bottom edge sits above the bottom of the fan.
    double bottom(int i) const;
    // Rotation of card i in radians, clockwise positive.
    double angle(int i) const { return (i - centre()) * 0.1; }
    // Left edge of the centre position, where the cards start their entry.
    double stackLeft() const { return 0.5 * cardWidth + centre() * step; }
};

}  // namespace vorlen
