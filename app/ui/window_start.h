#pragma once

class QRect;
class QWidget;

namespace vorlen {

// Sizes a top-level window from the work area `area` (logical pixels, `scale` device pixels
// each) and places its frame, title bar included, at the placement's origin.
void placeOnWorkArea(QWidget& window, const QRect& area, double scale);

// Places a top-level window on its screen's work area, paints its first frame while it is still
// hidden and then shows it, so the window never appears empty or half laid out.
void showAtFirstFrame(QWidget& window);

}  // namespace vorlen
