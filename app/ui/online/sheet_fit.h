#pragma once

#include <QCoreApplication>
#include <QLayout>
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

}  // namespace vorlen
