#pragma once

#include <functional>

class QWidget;

namespace vorlen {

struct VorlenTheme;

// Calls `apply` with the palette in force now and again after every theme change, for as long
// as `widget` lives. For the parts a palette cannot reach at paint time: the QPalette of a
// standard child such as a line edit. Outside any scope it applies the default palette.
void followTheme(QWidget* widget, std::function<void(const VorlenTheme&)> apply);

// The QPalette of a standard text editor in `theme`: text, placeholder, selection, caret.
void applyEditorPalette(QWidget* editor, const VorlenTheme& theme);

}  // namespace vorlen
