/*
 * Tests the schedulers. VirtualScheduler fires callbacks as advance moves its virtual clock.
 * ScopedScheduler changes what Scheduler::instance returns. QtScheduler fires through the Qt event
 * loop.
 */
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

#include "app/core/qt_scheduler.h"
#include "app/core/virtual_scheduler.h"

namespace vorlen {
namespace {

TEST(VirtualScheduler, RunsCallbacksInDueOrderAndMovesTimeToEach) {
    VirtualScheduler clock;
    std::vector<std::pair<int, qint64>> seen;
    auto b = clock.after(200, [&] { seen.push_back({2, clock.nowMs()}); });
    // a and c share due time 100 and fire in the order they were scheduled; b, due at 200, waits
    // past advance(150).
    auto a = clock.after(100, [&] { seen.push_back({1, clock.nowMs()}); });
    auto c = clock.after(100, [&] { seen.push_back({3, clock.nowMs()}); });
    clock.advance(150);
    EXPECT_EQ(seen, (std::vector<std::pair<int, qint64>>{{1, 100}, {3, 100}}));
    EXPECT_EQ(clock.nowMs(), 150);
    clock.advance(50);
    EXPECT_EQ(seen.back(), (std::pair<int, qint64>{2, 200}));
    // A one-shot handle is no longer active once it has fired.
    EXPECT_FALSE(a.active());
}

TEST(VirtualScheduler, CancelledAndDroppedHandlesNeverFire) {
    VirtualScheduler clock;
    int fired = 0;
    auto kept = clock.after(10, [&] { ++fired; });
    kept.cancel();
    {
        // Letting a handle go out of scope cancels it, as the pending count of 0 shows.
        auto dropped = clock.after(10, [&] { ++fired; });
    }
    EXPECT_EQ(clock.pending(), 0);
    clock.advance(100);
    EXPECT_EQ(fired, 0);
}

TEST(VirtualScheduler, RepeatingTimerAndCallbacksSchedulingCallbacks) {
    VirtualScheduler clock;
    int ticks = 0;
    TimerHandle chained;
    auto every = clock.every(1000, [&] {
        // Ticks at 1000, 2000 and 3000 give 3; the second tick's after(0) callback runs at 2000
        // and adds 10, for 13.
        if (++ticks == 2) chained = clock.after(0, [&] { ticks += 10; });
    });
    clock.advance(3500);
    EXPECT_EQ(ticks, 13);
    every.cancel();
    // With the repeating timer cancelled, nothing is left to run and runUntilIdle returns true.
    EXPECT_TRUE(clock.runUntilIdle());
}

TEST(VirtualScheduler, CallbackMayCancelItsOwnHandle) {
    VirtualScheduler clock;
    int ticks = 0;
    TimerHandle handle;
    handle = clock.every(10, [&] {
        ++ticks;
        handle.cancel();
    });
    clock.advance(100);
    // Without the self-cancel, a 10 ms period over 100 ms would have ticked 10 times.
    EXPECT_EQ(ticks, 1);
}

TEST(ScopedScheduler, ScopesNestAndRestoreTheOuterOne) {
    VirtualScheduler outer, inner;
    ScopedScheduler outerScope(outer);
    {
        ScopedScheduler innerScope(inner);
        EXPECT_EQ(&Scheduler::instance(), &inner);
    }
    EXPECT_EQ(&Scheduler::instance(), &outer);
}

TEST(QtScheduler, FiresOnTheEventLoopAndHonoursCancel) {
    QtScheduler scheduler;
    bool fired = false, cancelledFired = false;
    auto handle = scheduler.after(5, [&] { fired = true; });
    auto cancelled = scheduler.after(5, [&] { cancelledFired = true; });
    cancelled.cancel();
    QElapsedTimer waited;
    waited.start();
    while (!fired && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // One more pass gives the cancelled timer, due at the same time, a chance to fire if its
    // cancel had not held.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
    EXPECT_FALSE(cancelledFired);
    EXPECT_FALSE(handle.active());
}

}  // namespace
}  // namespace vorlen
