#pragma once

#include <gtest/gtest.h>

namespace vorlen::test {

// Waits, in real time, until the work handed off the UI thread has landed: the work pool and the
// text thread idle, the API's exchanges finished (but those a fake back end holds on purpose),
// the events their jobs posted handled, the virtual clock's callbacks due now run (time does not
// move), and then a short while in which nothing more happens. Call it before moving the virtual
// clock while a reply may be on its way: a reply that lands after the move misses it. A picture
// made off the UI thread lands, on a loaded machine, later than any fixed number of frames or
// milliseconds allows. Fails, saying what was still busy, if that takes longer than `limitMs`:
// `ASSERT_TRUE(test::allWorkLanded());`
::testing::AssertionResult allWorkLanded(int limitMs = 120000);

// Waits, in real time, until the API's exchanges on their way have finished and what their
// answers started has run, for a screen whose other work never rests (a table being played):
// before the clock moves past a poll and after. Leaves out what a fake back end holds.
::testing::AssertionResult exchangesLanded();

}  // namespace vorlen::test
