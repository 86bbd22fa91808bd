/*
 * Keeps the outcome of changes whose answer was lost until a read-back settles it. All flags and
 * counters live in a shared State, so coroutines still running after the owner has gone touch only
 * that State. settle counts running and unknown changes and starts readBack. readBack reads until
 * the outcome is settled, or schedules a retry after the waits in kRetryWaitsMs. The alive flag
 * and the epoch make reads that end too late change nothing.
 */
#include "app/net/change_outcome.h"

#include <QLoggingCategory>

#include <iterator>
#include <utility>

#include "app/core/spawn.h"

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcChange, "vorlen.change")

}  // namespace

ChangeOutcome::ChangeOutcome(ReadBack readBack, std::function<void()> changed,
                             std::function<void()> checked)
    : _state(std::make_shared<State>()) {
    _state->readBack = std::move(readBack);
    _state->changed = std::move(changed);
    _state->checked = std::move(checked);
}

ChangeOutcome::~ChangeOutcome() {
    // Clearing alive makes any read-back in flight, or any retry timer, end without touching flags
    // or callbacks.
    _state->alive = false;
    _state->retry.cancel();
    // The callbacks hold the owner: nothing calls them from here on.
    _state->readBack = nullptr;
    _state->changed = nullptr;
    _state->checked = nullptr;
}

void ChangeOutcome::checkAgain() {
    // At most one readBack loop runs per state. Resetting retries gives the user's retry the full
    // series of automatic waits again.
    if (!_state->unknown || _state->checking) return;
    _state->retries = 0;
    spawn(readBack(_state), "change read-back");
}

void ChangeOutcome::forget() {
    // Raising the epoch makes a read-back in flight return at its next check, leaving unknown and
    // checking as forget() set them.
    ++_state->epoch;
    _state->retry.cancel();
    _state->retries = 0;
    _state->readAgain = false;
    const bool wasUnknown = std::exchange(_state->unknown, false);
    const bool wasChecking = std::exchange(_state->checking, false);
    if ((wasUnknown || wasChecking) && _state->changed) _state->changed();
}

std::optional<quint64> ChangeOutcome::readStarts() const {
    if (_state->running > 0) return std::nullopt;
    return _state->unknownChanges;
}

void ChangeOutcome::readSucceeded(std::optional<quint64> start) {
    // A change that ended unknown after the read started has raised unknownChanges. For example, a
    // read starts at 3, a change ends unknown and makes it 4, and readSucceeded(3) is then
    // ignored. A start of nullopt never matches either.
    if (!_state->unknown || start != _state->unknownChanges) return;
    _state->unknown = false;
    _state->retries = 0;
    _state->retry.cancel();
    if (_state->changed) _state->changed();
    if (_state->checked) _state->checked();
}

void ChangeOutcome::logUnknown(const char* operation, const std::exception_ptr& failure) {
    QString what = QStringLiteral("unknown failure");
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
    }
    qCInfo(lcChange) << operation << "could not be confirmed:" << what << "- reading it back";
}

QCoro::Task<> ChangeOutcome::readBack(std::shared_ptr<State> state) {
    state->retry.cancel();
    state->checking = true;
    if (state->changed) state->changed();
    const quint64 epoch = state->epoch;
    bool read = false;
    // A successful read is repeated while a change ended unknown during it, because that read may
    // predate the change.
    do {
        state->readAgain = false;
        auto reading = state->readBack();
        try {
            read = co_await std::move(reading);
        } catch (const std::exception& e) {
            qCInfo(lcChange) << "read-back failed:" << e.what();
            read = false;
        }
        // The owner may have gone, or forget() may have run, during the await.
        if (!state->alive || state->epoch != epoch) co_return;
    } while (read && state->readAgain);
    state->checking = false;
    // The owner's own read may have settled it meanwhile.
    if (read || !state->unknown) {
        // checked is told only when this read is what cleared unknown.
        const bool settled = std::exchange(state->unknown, false);
        state->retries = 0;
        if (state->changed) state->changed();
        if (settled && state->checked) state->checked();
        co_return;
    }
    qCInfo(lcChange) << "the outcome stays unknown: the read-back failed";
    // The waits are 2, 5, 12 and 30 seconds. After the fourth automatic failure only checkAgain
    // reads again.
    if (state->retries < std::size(kRetryWaitsMs)) {
        // A weak pointer lets the owner's State go while a timer waits. The check inside also
        // skips the read if the outcome was settled or a read already runs.
        const std::weak_ptr<State> later = state;
        state->retry = Scheduler::instance().after(kRetryWaitsMs[state->retries++], [later] {
            if (const auto held = later.lock();
                held && held->alive && held->unknown && !held->checking) {
                spawn(readBack(held), "change read-back");
            }
        });
    }
    // Tells the owner that checking has ended while the outcome stays unknown.
    if (state->changed) state->changed();
}

}  // namespace vorlen
