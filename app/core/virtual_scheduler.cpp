#include "app/core/virtual_scheduler.h"

#include <algorithm>

namespace vorlen {

TimerHandle VirtualScheduler::after(qint64 ms, std::function<void()> fn) {
    return schedule(ms, std::move(fn), 0);
}

TimerHandle VirtualScheduler::every(qint64 ms, std::function<void()> fn) {
    return schedule(ms, std::move(fn), std::max<qint64>(ms, 1));
}

TimerHandle VirtualScheduler::schedule(qint64 ms, std::function<void()> fn, qint64 period) {
    auto state = std::make_shared<TimerHandle::State>();
    state->fn = std::move(fn);
    state->repeating = period > 0;
    _queue.emplace(std::pair{_now + std::max<qint64>(ms, 0), _seq++}, Entry{state, period});
    return TimerHandle(std::move(state));
}

bool VirtualScheduler::runNext(qint64 until) {
    while (!_queue.empty()) {
        auto it = _queue.begin();
        if (it->first.first > until) return false;
        auto [key, entry] = *it;
        _queue.erase(it);
        auto live = entry.state.lock();
        if (!live || live->cancelled) continue;
        _now = std::max(_now, key.first);
        if (entry.period > 0)
            _queue.emplace(std::pair{_now + entry.period, _seq++}, entry);
        else
            live->fired = true;
        auto fn = live->fn;
        if (fn) fn();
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

bool VirtualScheduler::runUntilIdle(qint64 limitMs) {
    const qint64 until = _now + limitMs;
    while (runNext(until)) {
    }
    return pending() == 0;
}

int VirtualScheduler::pending() const {
    return static_cast<int>(std::count_if(_queue.begin(), _queue.end(), [](const auto& item) {
        auto live = item.second.state.lock();
        return live && !live->cancelled;
    }));
}

}  // namespace vorlen
