#pragma once

class QWidget;

namespace vorlen {

// Places a top-level window on its screen's work area, paints its first frame while it is still
// hidden and then shows it, so the window never appears empty or half laid out.
void showAtFirstFrame(QWidget& window);

}  // namespace vorlen
