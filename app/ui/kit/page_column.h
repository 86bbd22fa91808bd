#pragma once

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace vorlen {

// Fills `screen` with the page background and gives the column laid on it, with no margins and
// no spacing.
QVBoxLayout* pageColumn(QWidget* screen);

// A row that holds `widget` centred and at most `maxWidth` wide; once the widget is at its
// widest, the two stretches share what is left.
QHBoxLayout* centredRow(QWidget* widget, int maxWidth);

// Puts `content` in `scroll` over whatever lies under it (the page, a sheet's fill): no frame,
// and neither the viewport nor the content fills its background (setWidget turns the content's
// filling on). Scroll bars and resizing stay the caller's.
void setClearContent(QScrollArea* scroll, QWidget* content);

// Lays `bar` across the top of `page` and `body` below it, centred and at most `maxWidth` wide.
void barOverCentredBody(QWidget* page, QWidget* bar, QWidget* body, int maxWidth);

}  // namespace vorlen
