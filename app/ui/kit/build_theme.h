#pragma once

#include <QPalette>

namespace vorlen {

// The palette of the standard widgets of the shell (text fields, scroll bars, menus): a dark
// scheme grown from the seed colour 0xFF14342B with the page colour 0xFF0C221C. It is the same
// for every table palette; painted screens take their colours from VorlenTheme.
QPalette buildTheme();

}  // namespace vorlen
