#pragma once

#include <QPalette>

#include "app/theme/vorlen_theme.h"

namespace vorlen {

// The palette of the standard widgets of the shell (text fields, scroll bars, menus, tooltips,
// the system's file and message dialogs) in the colours of a table palette, dark or light;
// painted screens take their colours from VorlenTheme at paint time.
QPalette buildTheme(const VorlenTheme& theme = VorlenTheme::classicCasino());

}  // namespace vorlen
