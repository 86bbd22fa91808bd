/*
 * Drives Qt's event loop and, when the scheduler is a VirtualScheduler, its due callbacks, so
 * entries can wait for screens, timers and coroutines.
 */
#include "tools/gallery/gallery_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/core/virtual_scheduler.h"

namespace vorlen::gallery {
namespace {

// The virtual clock's callbacks due now.
void galleryRunDue() {
    // advance(0) runs only what is already due, without moving the clock.
    if (auto* clock = dynamic_cast<VirtualScheduler*>(&Scheduler::instance())) clock->advance(0);
}

QCoro::Task<> galleryMarkDone(QCoro::Task<> task, bool* done) {
    // Failures are swallowed so done is still set and finish() returns.
    try {
        co_await std::move(task);
    } catch (...) {
    }
    *done = true;
}

}  // namespace

void waitUntil(const std::function<bool()>& done, qint64 limitMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        galleryRunDue();
    }
    galleryRunDue();
    QCoreApplication::processEvents();
}

void letRun(qint64 ms) {
    waitUntil([] { return false; }, ms);
}

void advance(qint64 ms) {
    if (auto* clock = dynamic_cast<VirtualScheduler*>(&Scheduler::instance())) clock->advance(ms);
    QCoreApplication::processEvents();
}

void finish(QCoro::Task<> task) {
    bool done = false;
    auto running = galleryMarkDone(std::move(task), &done);
    waitUntil([&] { return done; });
}

}  // namespace vorlen::gallery
