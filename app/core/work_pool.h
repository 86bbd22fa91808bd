#pragma once

#include <QThreadPool>

namespace vorlen {

// The pool our own work off the UI thread runs on (pictures, layers, decodes, heap trims).
// Qt's raster engine splits each large fill, blend and image scale into pieces on the global pool
// and waits for them on the UI thread: work of ours queued there would hold up a frame for as
// long as it runs, so it never goes there.
QThreadPool& workPool();

}  // namespace vorlen
