#pragma once

#include <QSize>

class QWidget;

namespace vorlen {

// A stage is a widget that acts as the window for everything inside it: the navigator's page
// area, or the frame of a table stage. Screens ask for their stage's size, never the
// top-level window's.
namespace Stage {
void mark(QWidget* widget);
bool isStage(const QWidget* widget);
// The size of the nearest stage at or above `widget`, else of its top-level window.
QSize sizeOf(const QWidget* widget);
}  // namespace Stage

}  // namespace vorlen
