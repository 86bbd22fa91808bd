#pragma once

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace vorlen {

// Fills `screen` with the page background and gives the column laid on it, with no margins and
// no spacing.
QVBoxLayout* pageColumn(QWidget* screen);

// A row that holds `widget` centred and at most `maxWidth` wide; once the widget is at its
// widest, the two stretches share what is left.
QHBoxLayout* centredRow(QWidget* widget, int maxWidth);

// Lays `bar` across the top of `page` and `body` below it, centred and at most `maxWidth` wide.
void barOverCentredBody(QWidget* page, QWidget* bar, QWidget* body, int maxWidth);

}  // namespace vorlen
