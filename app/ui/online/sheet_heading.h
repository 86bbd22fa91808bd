#pragma once

#include <QtGlobal>

#include "app/ui/kit/icons.h"

class QHBoxLayout;

namespace vorlen {

class PlainLabel;

// The heading row of a sheet of the online page: `icon` in light gold, `iconSize` wide, then
// `title` in bold at `titlePx`, taking the rest of the row; `gap` more apart than the row's own
// spacing. A close button, when the sheet has one, goes at the row's end.
QHBoxLayout* sheetHeading(Icon icon, int iconSize, int gap, PlainLabel* title, qreal titlePx);

}  // namespace vorlen
