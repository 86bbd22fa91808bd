/*
 * A process-wide thread pool, created on first use and kept apart from Qt's global pool.
 */
#include "app/core/work_pool.h"

namespace vorlen {

Q_GLOBAL_STATIC(QThreadPool, ownPool)

QThreadPool& workPool() {
    return *ownPool();
}

}  // namespace vorlen
