#pragma once

class QStyle;
class QWidget;

namespace vorlen {

// Sets up the application object for the screens: the Fusion style with the shell's palette,
// the fonts, and focus rings for the keyboard only (a press of the pointer puts them away). Called
// once at start, after the application object exists.
void applyAppStyle();
// The style applyAppStyle sets, for a widget of its own; the caller owns it.
QStyle* makeAppStyle();

// Keeps the application's palette (standard widgets, the system's dialogs, tooltips) in the
// table palette of `host`'s scope, now and after every theme change, for as long as `host`
// lives.
void followAppPalette(QWidget* host);

}  // namespace vorlen
