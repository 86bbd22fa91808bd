#pragma once

#include <vector>

#include "tools/gallery/gallery.h"

namespace vorlen::gallery {

// `entries` followed by the leaderboard, profile and live tables in each of their states,
// against a local game server started for each picture.
std::vector<Entry> withProfilePages(std::vector<Entry> entries);

}  // namespace vorlen::gallery
