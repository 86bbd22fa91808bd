#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "app/core/virtual_scheduler.h"
#include "tests/support/until.h"

namespace vorlen::test {

// A test fixture whose time is virtual: everything scheduled through Scheduler::instance()
// waits for `advance`.
class VirtualTimeTest : public ::testing::Test {
protected:
    VirtualTimeTest();
    ~VirtualTimeTest() override;

    void advance(qint64 ms);
    // The suite's one wait for work on its way (tests/support/until.h), for fixtures and tests
    // in any namespace.
    static bool until(const std::function<bool()>& done) { return test::until(done); }
    VirtualScheduler clock;

private:
    ScopedScheduler _installed{clock};
};

}  // namespace vorlen::test
