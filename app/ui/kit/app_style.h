#pragma once

namespace vorlen {

// Sets up the application object for the screens: the Fusion style with the shell's palette,
// and the fonts. Called once at start, after the application object exists.
void applyAppStyle();

}  // namespace vorlen
