/*
 * Builds page layouts with no margins over a PageBackground, and rows that keep a widget centred
 * and capped in width.
 */
#include "app/ui/kit/page_column.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/kit/page_background.h"

namespace vorlen {

QVBoxLayout* pageColumn(QWidget* screen) {
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    // Unparented until addWidget gives it to screen's layout.
    auto* page = new PageBackground;
    outer->addWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

void setClearContent(QScrollArea* scroll, QWidget* content) {
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
}

QHBoxLayout* centredRow(QWidget* widget, int maxWidth) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    widget->setMaximumWidth(maxWidth);
    // The widget has stretch 1 and the stretches 0, so the widget takes space up to maxWidth and
    // only the remainder goes to the stretches.
    row->addStretch(0);
    row->addWidget(widget, 1);
    row->addStretch(0);
    return row;
}

void barOverCentredBody(QWidget* page, QWidget* bar, QWidget* body, int maxWidth) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    // Stretch 1 gives the body all the height the bar leaves.
    column->addLayout(centredRow(body, maxWidth), 1);
}

}  // namespace vorlen
