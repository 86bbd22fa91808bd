#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/scheduler.h"
#include "app/core/settled.h"
#include "app/net/api_exception.h"

namespace vorlen {

// The outcome of the changes an owner (a screen, a dialog, the session) makes on the server,
// kept until it is known. A change answered or refused is known at once. One whose answer was
// lost, or could not be read, may have been applied: what it touched is read back, and until a
// read succeeds the outcome stays unknown. Meanwhile the owner shows what it holds as not yet
// checked, or keeps the change's control busy, and offers nothing that could repeat it. A read
// that fails is tried again on its own after growing waits, a few times, and by checkAgain (the
// user's retry). The owner holds it as a member: the reads and waits end with it.
class ChangeOutcome {
public:
    // Reads back what the owner's changes touched: true when the read succeeded. Empty when
    // nothing can be read back (a report): such an outcome is told as unknown and left so.
    using ReadBack = std::function<QCoro::Task<bool>()>;
    // The waits before the reads tried on their own, after the first read-back failed.
    static constexpr qint64 kRetryWaitsMs[] = {2'000, 5'000, 12'000, 30'000};

    // `changed` is told whenever unknown() or checking() changes (the owner redraws); `checked`
    // whenever a read settles an unknown outcome (the owner says what it found). Both may be
    // empty.
    ChangeOutcome(ReadBack readBack, std::function<void()> changed,
                  std::function<void()> checked = {});
    ~ChangeOutcome();
    ChangeOutcome(const ChangeOutcome&) = delete;
    ChangeOutcome& operator=(const ChangeOutcome&) = delete;

    // Awaits `change`. A value or a refusal comes back as it came. When the outcome is unknown
    // the failure is UnconfirmedChange, given once the first read-back has ended: unknown()
    // then says whether it read.
    template <typename T>
    QCoro::Task<Settled<T>> settle(QCoro::Task<T> change, const char* operation);

    // A change's outcome is unknown and no read-back has succeeded since.
    bool unknown() const { return _state->unknown; }
    // A read-back runs.
    bool checking() const { return _state->checking; }
    // Reads back now, while an outcome is unknown and no read runs.
    void checkAgain();
    // Drops an unknown outcome without reading (the owner's values have gone, as at sign-out).
    void forget();

    // The owner's own reads of everything its changes touch settle an unknown outcome too: one
    // notes where it starts (nothing while a change runs, which the server may apply after the
    // read) and, once it succeeded, says so. A change that ended unknown since it started keeps
    // the outcome unknown.
    std::optional<quint64> readStarts() const;
    void readSucceeded(std::optional<quint64> start);

private:
    struct State {
        ReadBack readBack;
        std::function<void()> changed;
        std::function<void()> checked;
        bool alive = true;
        bool unknown = false;
        bool checking = false;
        bool readAgain = false;  // a change ended unknown while a read ran
        quint64 epoch = 0;       // forget() makes reads in flight count for nothing
        int running = 0;         // changes awaiting their answers
        quint64 unknownChanges = 0;
        size_t retries = 0;
        TimerHandle retry;
    };

    static void logUnknown(const char* operation, const std::exception_ptr& failure);
    // Reads back until one read ends that no unknown change followed.
    static QCoro::Task<> readBack(std::shared_ptr<State> state);

    std::shared_ptr<State> _state;
};

template <typename T>
QCoro::Task<Settled<T>> ChangeOutcome::settle(QCoro::Task<T> change, const char* operation) {
    // Only the state from here on: the owner may be gone when the change ends.
    const std::shared_ptr<State> state = _state;
    ++state->running;
    auto ending = settled(std::move(change));
    Settled<T> end = co_await std::move(ending);
    --state->running;
    if (!outcomeUnknown(end.failure)) co_return end;
    ++state->unknownChanges;
    logUnknown(operation, end.failure);
    end.failure = std::make_exception_ptr(UnconfirmedChange());
    if (!state->alive || !state->readBack) co_return end;
    state->unknown = true;
    if (state->checking) {
        state->readAgain = true;
        co_return end;
    }
    auto reading = readBack(state);
    co_await std::move(reading);
    co_return end;
}

}  // namespace vorlen
