#include "app/core/heap.h"

#include "app/core/work_pool.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vorlen {

void configureHeap() {
#ifdef __GLIBC__
    // Large pictures (layers, sprites, the backing store) come and go as the table changes.
    // glibc raises its mmap threshold after each large free and then serves them from the heap,
    // where they fragment and are never given back: resident memory climbs for as long as the
    // game runs. A fixed threshold keeps most pictures in mappings of their own, returned on
    // free; what the heap still serves is given back by releaseFreeHeap().
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Each thread that allocates (the work pool, the text thread, Qt's raster threads) would
    // get an arena of its own, whose freed space stays with it; two serve them all.
    mallopt(M_ARENA_MAX, 2);
#endif
}

void releaseFreeHeap() {
#ifdef __GLIBC__
    workPool().start([] { malloc_trim(0); });
#endif
}

}  // namespace vorlen
