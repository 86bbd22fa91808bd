#pragma once

#include <vector>

#include "tools/gallery/gallery.h"

namespace vorlen::gallery {

// The online page's views that stand without a table server: the error view, the stands loader,
// the gift sheet and the friend picker. The stages played against the game server are rendered
// by the online_shots tool.
std::vector<Entry> addOnlinePages(std::vector<Entry> list);

}  // namespace vorlen::gallery
