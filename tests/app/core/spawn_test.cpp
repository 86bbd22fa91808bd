/*
 * Checks that spawn runs a detached coroutine to its end on the event loop, and that an exception
 * thrown after its last await does not escape.
 */
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/core/spawn.h"
#include "tests/support/until.h"

namespace vorlen {
namespace {

QCoro::Task<> finishAfterATurn(bool& done, bool fail) {
    QTimer timer;
    timer.start(1);
    co_await timer;
    // The flag is set before the throw, so the test can see that the failing task reached its end.
    done = true;
    if (fail) throw std::runtime_error("lost");
}

TEST(Spawn, RunsTheTaskAndSwallowsWhatItThrows) {
    bool plain = false;
    bool failing = false;
    spawn(finishAfterATurn(plain, false));
    spawn(finishAfterATurn(failing, true), "failing task");
    EXPECT_TRUE(test::until([&] { return plain && failing; }));
}

}  // namespace
}  // namespace vorlen
