#pragma once

#include <chrono>
#include <functional>

namespace vorlen::test {

// How long, in real time, a test waits for work on its way (a reply, a socket, a picture made off
// the UI thread) before it gives up. It only ends a test that hangs: on a machine whose every
// core is busy, a reply that takes milliseconds alone has taken many seconds.
inline constexpr int kPatienceMs = 60000;
// The same, as the time-out of the API clients that tests make for a back end in this process:
// the program's 12 s is no time-out there, and no test of theirs checks one.
inline constexpr std::chrono::milliseconds kPatience{kPatienceMs};

// Runs what is due now without moving time: the virtual clock's callbacks due now, posted events
// and deletions.
void runDueNow();

// Waits in real time until `done` holds: lets the network and the work off the UI thread run and
// runs what is due now between looks, and once more after it holds, so a screen syncs what
// arrived. Returns as soon as it holds, false after kPatienceMs. The suite's one wait for work
// on its way: `ASSERT_TRUE(until([&] { return screen->loaded(); }));`
bool until(const std::function<bool()>& done);

}  // namespace vorlen::test
