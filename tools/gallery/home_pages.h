#pragma once

#include <vector>

#include "tools/gallery/gallery.h"

namespace vorlen::gallery {

// The root's first screens and the home screen, signed out and signed in to a local game server.
void appendHomePages(std::vector<Entry>& list);

}  // namespace vorlen::gallery
