#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <utility>

namespace vorlen {

// One pending callback. Destroying or cancelling the handle drops the callback, so an owner
// that dies takes its timers with it.
class TimerHandle {
public:
    struct State {
        std::function<void()> fn;
        bool cancelled = false;
        bool fired = false;
        bool repeating = false;
        std::function<void()> release;  // lets the scheduler free its timer at once
    };

    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}
    TimerHandle(TimerHandle&&) noexcept = default;
    TimerHandle& operator=(TimerHandle&& other) noexcept {
        if (this != &other) {
            cancel();
            _state = std::move(other._state);
        }
        return *this;
    }
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle() { cancel(); }

    void cancel() {
        if (_state) {
            _state->cancelled = true;
            _state->fn = nullptr;
            if (auto release = std::exchange(_state->release, nullptr)) release();
        }
        _state.reset();
    }
    bool active() const {
        return _state && !_state->cancelled && (!_state->fired || _state->repeating);
    }

private:
    std::shared_ptr<State> _state;
};

// The project's one source of time: controllers, pollers and animations ask it for the current
// time and for delayed callbacks, so tests and tools can run on a virtual clock.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Monotonic milliseconds since an arbitrary start.
    virtual qint64 nowMs() const = 0;
    // Runs fn once after ms milliseconds (0 = on the next turn of the event loop).
    [[nodiscard]] virtual TimerHandle after(qint64 ms, std::function<void()> fn) = 0;
    // Runs fn every ms milliseconds until the handle is cancelled.
    [[nodiscard]] virtual TimerHandle every(qint64 ms, std::function<void()> fn) = 0;

    // The process-wide scheduler: the Qt one unless a test or tool installed another.
    static Scheduler& instance();
    // Installs another scheduler (nullptr: the Qt one) and returns the one installed before.
    static Scheduler* install(Scheduler* scheduler);
};

}  // namespace vorlen
