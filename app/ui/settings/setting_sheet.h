#pragma once

#include <QMargins>
#include <QString>

class QVBoxLayout;
class QWidget;

namespace vorlen {

// The sheet of one setting's choices (the language, the palette), named `name`: `heading` in
// bold and, below it, the choices the caller adds to the column this gives. `sides` is the
// column's margin at each side and `spacing` the gap between choices; the heading keeps
// `headingMargins` of its own.
QVBoxLayout* settingSheet(QWidget* sheet, const QString& name, const QString& heading, int sides,
                          int spacing, const QMargins& headingMargins);

}  // namespace vorlen
