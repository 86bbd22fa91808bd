#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "app/ui/kit/app_frame.h"

namespace vorlen::gallery {

// One picture of the gallery: `stage` fills a fresh, shown window frame (language, size and
// palette already set) with what is to be seen.
struct Entry {
    QString name;
    std::function<void(AppFrame& frame)> stage;
    // Also rendered with the frame inside a larger window, away from its corner, and built in
    // another palette than the one shown: the kit's pieces, which every screen stands on.
    bool atOffset = false;
};

// Every entry, in the order they are rendered. New screens add one line in entries.cpp.
const std::vector<Entry>& entries();

}  // namespace vorlen::gallery
