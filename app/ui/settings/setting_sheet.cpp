/*
 * Prepares a sheet widget: names it, gives it a column with the caller's side margins and spacing,
 * puts a bold heading first and returns the column for the choices.
 */
#include "app/ui/settings/setting_sheet.h"

#include <QVBoxLayout>
#include <QWidget>

#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"

namespace vorlen {

QVBoxLayout* settingSheet(QWidget* sheet, const QString& name, const QString& heading, int sides,
                          int spacing, const QMargins& headingMargins) {
    sheet->setObjectName(name);
    auto* column = new QVBoxLayout(sheet);
    // The top and bottom margins stay at 16 and 20 whatever the caller passes.
    column->setContentsMargins(sides, 16, sides, 20);
    column->setSpacing(spacing);
    auto* title = new PlainLabel(heading);
    title->setFont(Fonts::sans(17, 800));
    title->setContentsMargins(headingMargins);
    column->addWidget(title);
    return column;
}

}  // namespace vorlen
