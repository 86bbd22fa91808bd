#include "tests/support/work_landed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QThreadPool>

#include "app/core/virtual_scheduler.h"
#include "app/core/work_pool.h"
#include "app/ui/kit/fonts.h"

namespace vorlen::test {
namespace {

// How long nothing may happen before the work counts as landed: the window system paints what
// a widget asked for after 5 ms of its own real-time clock.
constexpr qint64 kQuietMs = 20;

// Counts the events delivered on the UI thread. A timer's is left out: a real-time timer that
// ticks for ever would keep the wait from ending, and what one does (a window's paint) counts.
class DeliveredEvents final : public QObject {
public:
    DeliveredEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeliveredEvents() override { QCoreApplication::instance()->removeEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Timer) ++count;
        return false;
    }
};

// Jobs running or queued on the pools that work leaves the UI thread for. Qt's global pool is
// not ours, but a job there would land all the same.
int busyJobs() {
    return workPool().activeThreadCount() + Fonts::textThread().activeThreadCount() +
           QThreadPool::globalInstance()->activeThreadCount();
}

}  // namespace

::testing::AssertionResult allWorkLanded(int limitMs) {
    DeliveredEvents delivered;
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer quiet;
    quiet.start();
    for (;;) {
        const int busyBefore = busyJobs();
        delivered.count = 0;
        // Callbacks due now; time does not move.
        if (auto* clock = dynamic_cast<VirtualScheduler*>(&Scheduler::instance()))
            clock->advance(0);
        // A job posts its result before its thread counts as idle.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        const int busyAfter = busyJobs();
        if (busyBefore > 0 || busyAfter > 0 || delivered.count > 0) {
            quiet.restart();
        } else if (quiet.elapsed() >= kQuietMs) {
            return ::testing::AssertionSuccess();
        }
        if (waited.elapsed() > limitMs) {
            return ::testing::AssertionFailure()
                   << "the work handed off the UI thread had not landed after " << limitMs
                   << " ms: " << busyAfter << " jobs running or queued, " << delivered.count
                   << " events handled in the last round";
        }
        // Leaves the cores to the jobs rather than spinning.
        QThread::msleep(1);
    }
}

}  // namespace vorlen::test
