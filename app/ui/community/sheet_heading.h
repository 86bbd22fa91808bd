#pragma once

#include <QWidget>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

// The first line of a community sheet: an icon, 8 px, the title.
QWidget* sheetHeading(Icon icon, ThemeColor iconColor, int iconPx, const QString& title,
                      qreal titlePx);

}  // namespace vorlen
