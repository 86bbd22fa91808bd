#pragma once

#include <gtest/gtest.h>

namespace vorlen::test {

// Waits, in real time, until the work handed off the UI thread has landed: the work pool and the
// text thread idle, the events their jobs posted handled, the virtual clock's callbacks due now
// run (time does not move), and then a short while in which nothing more happens. A picture made
// off the UI thread lands, on a loaded machine, later than any fixed number of frames or
// milliseconds allows. Fails, saying what was still busy, if that takes longer than `limitMs`:
// `ASSERT_TRUE(test::allWorkLanded());`
::testing::AssertionResult allWorkLanded(int limitMs = 120000);

}  // namespace vorlen::test
