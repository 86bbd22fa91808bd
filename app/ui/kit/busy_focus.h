#pragma once

class QWidget;

namespace vorlen {

// Qt hands the focus of a control it disables or hides to the next control in the chain, as
// Tab would: a scroll area scrolls that one into view and it wears a keyboard ring. The page
// jumps and a ring shows where the user never went. These keep the page still instead.

// Enables or disables `control` for work under way. The focus waits on the control's window
// meanwhile and comes back to the control once it is enabled again, unless the user has put it
// elsewhere. Whether rings show is left as it was.
void setEnabledKeepingFocus(QWidget* control, bool enabled);

// Before `leaving` is hidden (a closed sheet, a list's old rows): a focus inside it waits on
// its window, for whoever gives it its next place.
void parkFocusOutOf(QWidget* leaving);

// Moves the focus to `widget` without changing whether its window shows a ring for it.
void focusKeepingRing(QWidget* widget);

}  // namespace vorlen
