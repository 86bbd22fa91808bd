#pragma once

#include "app/theme/vorlen_theme.h"

class QWidget;

namespace vorlen {

// The palette a player widget paints with, read at paint time.
const VorlenTheme& widgetTheme(const QWidget* widget);

}  // namespace vorlen
