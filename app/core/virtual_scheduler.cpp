/*
 * A virtual-time Scheduler that keeps callbacks in a min-heap keyed by due time and scheduling
 * sequence; only advance() and runUntilIdle() run them. The heap holds weak references, so a
 * cancelled or dropped handle leaves a dead entry that is skipped when popped. Repeating entries
 * are pushed back with a fresh sequence number.
 */
#include "app/core/virtual_scheduler.h"

#include <algorithm>

namespace vorlen {

TimerHandle VirtualScheduler::after(qint64 ms, std::function<void()> fn) {
    return schedule(ms, std::move(fn), 0);
}

TimerHandle VirtualScheduler::every(qint64 ms, std::function<void()> fn) {
    // A period of at least 1 keeps every(0) repeating while time still moves forward.
    return schedule(ms, std::move(fn), std::max<qint64>(ms, 1));
}

TimerHandle VirtualScheduler::schedule(qint64 ms, std::function<void()> fn, qint64 period) {
    auto state = std::make_shared<TimerHandle::State>();
    state->fn = std::move(fn);
    state->repeating = period > 0;
    push({_now + std::max<qint64>(ms, 0), _seq++, state, period});
    return TimerHandle(std::move(state));
}

void VirtualScheduler::push(Entry entry) {
    _heap.push_back(std::move(entry));
    std::push_heap(_heap.begin(), _heap.end());
}

// Runs at most one live callback that is due by `until` and reports whether it ran one; callers
// loop on it.
bool VirtualScheduler::runNext(qint64 until) {
    while (!_heap.empty() && _heap.front().due <= until) {
        std::pop_heap(_heap.begin(), _heap.end());
        Entry entry = std::move(_heap.back());
        _heap.pop_back();
        auto live = entry.state.lock();
        if (!live || live->cancelled) continue;
        _now = std::max(_now, entry.due);
        // The entry is rescheduled before its callback runs: every(100) started at time 0 fires at
        // 100 and is then queued for 200.
        if (entry.period > 0) {
            entry.due = _now + entry.period;
            entry.seq = _seq++;
            push(std::move(entry));
        } else {
            live->fired = true;
        }
        // Run from a local: the callback may cancel its own handle, which drops the stored one.
        auto fn = std::move(live->fn);
        if (fn) fn();
        if (live->repeating && !live->cancelled && !live->fn) live->fn = std::move(fn);
        return true;
    }
    return false;
}

void VirtualScheduler::advance(qint64 ms) {
    const qint64 until = _now + std::max<qint64>(ms, 0);
    while (runNext(until)) {
    }
    _now = until;
}

// Any live repeating callback stays pending, so this then returns false.
bool VirtualScheduler::runUntilIdle(qint64 limitMs) {
    const qint64 until = _now + limitMs;
    while (runNext(until)) {
    }
    return pending() == 0;
}

int VirtualScheduler::pending() const {
    return static_cast<int>(std::count_if(_heap.begin(), _heap.end(), [](const Entry& entry) {
        auto live = entry.state.lock();
        return live && !live->cancelled;
    }));
}

}  // namespace vorlen
