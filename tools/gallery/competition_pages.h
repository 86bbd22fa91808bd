#pragma once

#include <vector>

#include "tools/gallery/gallery.h"

namespace vorlen::gallery {

// The tournaments screen in each phase, its sheets, brackets of 8, 16 and 32 teams, and the
// honour board.
void addCompetitionPages(std::vector<Entry>& entries);

}  // namespace vorlen::gallery
