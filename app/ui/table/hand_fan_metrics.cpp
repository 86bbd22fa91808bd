#include "app/ui/table/hand_fan_metrics.h"

#include <algorithm>

namespace vorlen {

HandFanMetrics HandFanMetrics::raw(int count, double cardWidth, double stepFraction) {
    return {count, cardWidth, stepFraction * cardWidth, 1.4 * cardWidth * 0.022};
}

HandFanMetrics HandFanMetrics::fit(int count, double maxWidth, double cardWidth) {
    for (const double overlap : {0.35, 0.40, 0.45, 0.50, 0.55, 0.60}) {
        const double f = 1 - overlap;
        if (count < 2 || (count - 1) * cardWidth * f + 2 * cardWidth <= maxWidth)
            return raw(count, cardWidth, f);
    }
    // A table narrower than a card would give a negative width; nothing is drawn instead.
    const double width = std::max(0.0, std::min(cardWidth, maxWidth / ((count - 1) * 0.4 + 2)));
    return raw(count, width, 0.4);
}

double HandFanMetrics::bottom(int i) const {
    const double c = centre();
    return curve * c * c - curve * (i - c) * (i - c);
}

}  // namespace vorlen
