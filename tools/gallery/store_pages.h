#pragma once

#include <vector>

#include "tools/gallery/gallery.h"

namespace vorlen::gallery {

// The store, VIP and missions screens and the play-limit and welcome dialogs, drawn from the
// in-process game server.
void addStorePages(std::vector<Entry>& entries);

}  // namespace vorlen::gallery
