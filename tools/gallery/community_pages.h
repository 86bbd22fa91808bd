#pragma once

#include <vector>

#include "tools/gallery/gallery.h"

namespace vorlen::gallery {

// The friends, conversation, notifications, invitation and report pictures, over a local game
// server with its seeded players.
void appendCommunityEntries(std::vector<Entry>& list);

}  // namespace vorlen::gallery
