#include "tests/support/work_landed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QNetworkReply>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

#include "app/core/work_pool.h"
#include "app/ui/kit/fonts.h"
#include "tests/support/fake_backend.h"
#include "tests/support/until.h"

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

// Exchanges on their way: the API clients' network managers are children of the application.
// A fake back end's requests held on purpose (for the virtual clock, or for ever) stay open
// however long the wait, and are left out.
int repliesOnTheirWay() {
    int open = 0;
    for (const QNetworkReply* reply : QCoreApplication::instance()->findChildren<QNetworkReply*>())
        open += reply->isRunning();
    return std::max(0, open - FakeBackend::heldRequests());
}

// Jobs running or queued on the pools that work leaves the UI thread for, and exchanges on their
// way. Qt's global pool is not ours, but a job there would land all the same.
int busyJobs() {
    return workPool().activeThreadCount() + Fonts::textThread().activeThreadCount() +
           QThreadPool::globalInstance()->activeThreadCount() + repliesOnTheirWay();
}

}  // namespace

::testing::AssertionResult exchangesLanded() {
    if (until([] { return repliesOnTheirWay() == 0; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << repliesOnTheirWay() << " exchanges still on their way after " << kPatienceMs << " ms";
}

::testing::AssertionResult allWorkLanded(int limitMs) {
    DeliveredEvents delivered;
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer quiet;
    quiet.start();
    for (;;) {
        const int busyBefore = busyJobs();
        delivered.count = 0;
        // A job posts its result before its thread counts as idle.
        runDueNow();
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
                   << " ms: " << busyAfter << " jobs or exchanges on their way, " << delivered.count
                   << " events handled in the last round";
        }
        // Leaves the cores to the jobs rather than spinning.
        QThread::msleep(1);
    }
}

}  // namespace vorlen::test
