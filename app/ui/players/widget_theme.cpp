#include "app/ui/players/widget_theme.h"

namespace vorlen {

const VorlenTheme& widgetTheme(const QWidget*) {
    // The screen scope is not wired into these widgets yet; the default palette stands in.
    return VorlenTheme::classicCasino();
}

}  // namespace vorlen
