/*
 * Runs the virtual clock's due callbacks (only when the installed scheduler is a
 * VirtualScheduler), then posted deletions and events. It polls a condition in real time around
 * those runs, sleeping 1 ms between looks and giving up after kPatienceMs.
 */
#include "tests/support/until.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include "app/core/virtual_scheduler.h"

namespace vorlen::test {

void runDueNow() {
    if (auto* clock = dynamic_cast<VirtualScheduler*>(&Scheduler::instance())) clock->advance(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool until(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        runDueNow();
        if (done()) {
            runDueNow();
            return true;
        }
        if (waited.elapsed() > kPatienceMs) return false;
        // Leaves the cores to the work on its way rather than spinning.
        QThread::msleep(1);
    }
}

}  // namespace vorlen::test
