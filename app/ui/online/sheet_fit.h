#pragma once

#include <QBoxLayout>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QWidget>

namespace vorlen {

// A sheet whose content changed after it opened asks its overlay to place it again at the
// height the new content needs (the overlay places its panel when it is resized).
inline void refitSheet(QWidget* sheet) {
    if (sheet->layout()) sheet->layout()->activate();
    QWidget* overlay = sheet->parentWidget();
    if (!overlay) return;
    QResizeEvent again(overlay->size(), overlay->size());
    QCoreApplication::sendEvent(overlay, &again);
}

// Puts `next` in `column` of `sheet` in place of `body` (deleted later) and fits the sheet to it:
// the last step of a sheet that rebuilds its content whole.
inline void replaceBody(QWidget* sheet, QBoxLayout* column, QWidget*& body, QWidget* next) {
    if (body) {
        column->removeWidget(body);
        body->hide();
        body->deleteLater();
    }
    body = next;
    column->addWidget(body);
    body->show();
    refitSheet(sheet);
}

}  // namespace vorlen
