#pragma once

#include "app/ui/kit/panel.h"

namespace vorlen {

// Makes `panel` a card of the page: filled with the surface, ringed by the outline 1 wide, its
// corners rounded by `radius`.
inline void makeSurfaceCard(Panel* panel, qreal radius) {
    panel->setFill(&VorlenTheme::surface);
    panel->setBorder(&VorlenTheme::outline, 1);
    panel->setRadius(radius);
}

}  // namespace vorlen
