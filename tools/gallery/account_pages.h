#pragma once

#include <vector>

#include "tools/gallery/gallery.h"

namespace vorlen::gallery {

// The landing, name entry, sign-in, registration and password reset in every step and state:
// empty, filled, each refusal of the form, busy, the local game server's refusal, no connection,
// the country sheet, and screens placed at an offset inside their parent.
void appendAccountPages(std::vector<Entry>& list);

}  // namespace vorlen::gallery
