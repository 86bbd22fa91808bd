#pragma once

class QRect;
class QWidget;

namespace vorlen {

// Sizes a top-level window from the work area `area` (logical pixels, `scale` device pixels
// each) and places its frame, title bar included, at the placement's origin.
void placeOnWorkArea(QWidget& window, const QRect& area, double scale);

// Places a top-level window on its screen's work area and shows it; its layout is done before
// the first paint.
void showOnWorkArea(QWidget& window);

}  // namespace vorlen
