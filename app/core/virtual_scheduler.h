#pragma once

#include <vector>

#include "app/core/scheduler.h"

namespace vorlen {

// Time that moves only when told: tests and tools run whole matches in milliseconds.
class VirtualScheduler final : public Scheduler {
public:
    qint64 nowMs() const override { return _now; }
    TimerHandle after(qint64 ms, std::function<void()> fn) override;
    TimerHandle every(qint64 ms, std::function<void()> fn) override;

    // Moves time forward by ms, running every callback that falls due, in due order.
    void advance(qint64 ms);
    // Runs callbacks until none is pending or `limitMs` of virtual time has passed.
    // Returns false when the limit was reached with callbacks still pending.
    bool runUntilIdle(qint64 limitMs = 24LL * 3600 * 1000);
    // Pending (not cancelled) callbacks.
    int pending() const;

private:
    struct Entry {
        qint64 due;
        quint64 seq;  // keeps callbacks due at the same time in scheduling order
        std::weak_ptr<TimerHandle::State> state;
        qint64 period;  // 0 for one-shot
        // Min-heap order: the earliest due, then the earliest scheduled, on top.
        bool operator<(const Entry& other) const {
            return due != other.due ? due > other.due : seq > other.seq;
        }
    };
    TimerHandle schedule(qint64 ms, std::function<void()> fn, qint64 period);
    void push(Entry entry);
    bool runNext(qint64 until);

    qint64 _now = 0;
    quint64 _seq = 0;
    std::vector<Entry> _heap;
};

// Installs a scheduler for the lifetime of this object (tests, tools); scopes nest.
class ScopedScheduler {
public:
    explicit ScopedScheduler(Scheduler& scheduler) : _previous(Scheduler::install(&scheduler)) {}
    ~ScopedScheduler() { Scheduler::install(_previous); }
    ScopedScheduler(const ScopedScheduler&) = delete;
    ScopedScheduler& operator=(const ScopedScheduler&) = delete;

private:
    Scheduler* _previous;
};

}  // namespace vorlen
