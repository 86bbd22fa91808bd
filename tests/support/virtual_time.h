#pragma once

#include <gtest/gtest.h>

#include "app/core/virtual_scheduler.h"

namespace vorlen::test {

// A test fixture whose time is virtual: everything scheduled through Scheduler::instance()
// waits for `advance`.
class VirtualTimeTest : public ::testing::Test {
protected:
    VirtualTimeTest();
    ~VirtualTimeTest() override;

    void advance(qint64 ms);
    VirtualScheduler clock;

private:
    ScopedScheduler _installed{clock};
};

}  // namespace vorlen::test
