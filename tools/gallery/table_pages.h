#pragma once

#include <vector>

#include "tools/gallery/gallery.h"

namespace vorlen::gallery {

// The table played by keyboard: the ring on a bid, on the Fouja claim and on a result button.
void addTablePages(std::vector<Entry>& list);

}  // namespace vorlen::gallery
