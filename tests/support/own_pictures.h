#pragma once

#include "app/ui/cards/card_art.h"
#include "app/ui/paint/picture_caches.h"
#include "tests/support/run_sync.h"

namespace vorlen::test {

// Picture caches of the test's own, in use while it lives: what the test draws outside a window
// is kept there and goes with the test.
struct OwnPictures {
    PictureCaches pictures;
    PictureCaches::Use use{&pictures};
};

// The same with the card pictures loaded.
struct LoadedCardArt : OwnPictures {
    LoadedCardArt() { runSync(preloadCardArt(pictures.art)); }
};

}  // namespace vorlen::test
