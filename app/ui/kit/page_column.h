#pragma once

class QVBoxLayout;
class QWidget;

namespace vorlen {

// Fills `screen` with the page background and gives the column laid on it, with no margins and
// no spacing.
QVBoxLayout* pageColumn(QWidget* screen);

}  // namespace vorlen
