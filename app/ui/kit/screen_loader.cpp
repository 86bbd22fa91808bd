/*
 * Tracks one screen's load across numbered attempts. begin() numbers each attempt and, for a Shown
 * one, moves the phase to Loading. The coroutine in the header asks takes() through its ticket
 * once the request settles, then calls took() or failed(). Every phase change schedules the
 * screen's sync. There showPending() picks the spinner, the failure or nothing from the phase and
 * the Keep rule, and failureText() builds the text late from the stored status and word.
 */
#include "app/ui/kit/screen_loader.h"

#include "app/core/spawn.h"
#include "app/net/api_exception.h"
#include "app/net/swallowed_failure.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/state_view.h"

namespace vorlen {

LoadTexts LoadTexts::always(std::function<QString()> text) {
    LoadTexts texts{text};
    // The status and word are ignored, so a failure with a status shows the same text as an
    // unreadable reply.
    texts.answer = [text](int, const QString&) { return text(); };
    return texts;
}

ScreenLoader::ScreenLoader(Screen& screen, const char* operation, LoadTexts texts, Keep keep)
    : _screen(screen), _operation(operation), _texts(std::move(texts)), _keep(keep) {}

ScreenLoader::Ticket ScreenLoader::begin(Attempt attempt) {
    const quint64 number = ++_started;
    if (attempt == Attempt::Shown) {
        _lastShown = number;
        setPhase(Phase::Loading);
    }
    return Ticket(*this, &_screen, number, attempt);
}

// Example: Shown attempt 1 starts, then Silent attempt 2; 2 answers first and sets _answered to 2,
// so 1's late answer fails the first test. Had a Shown attempt 3 started meanwhile, _lastShown = 3
// would reject 2 as well.
bool ScreenLoader::takes(quint64 number) const {
    // An older answer never replaces a newer one, nor stands for an attempt shown after it.
    return number > _answered && number >= _lastShown;
}

void ScreenLoader::took(const Ticket& ticket) {
    _answered = ticket.number();
    _loaded = true;
    _status.reset();
    _word.clear();
    setPhase(Phase::Loaded);
}

void ScreenLoader::failed(const Ticket& ticket, const std::exception_ptr& failure) {
    // A Quiet failure leaves _answered as it was, so an older attempt's answer can still be taken
    // after it.
    if (ticket.attempt() == Attempt::Quiet) return;
    _answered = ticket.number();
    _status = apiStatus(failure);
    _word.clear();
    _given = false;
    // Only an ApiException gives a word; any other failure leaves it empty, and the text then
    // comes from the status or from the unreadable text.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        _word = e.error();
    } catch (...) {
    }
    // A failure changes what is shown: sync even when the phase stays Failed.
    _phase = Phase::Failed;
    _screen.scheduleSync();
}

void ScreenLoader::showFailure(const QString& text) {
    _status.reset();
    _word = text;
    _given = true;
    _phase = Phase::Failed;
    _screen.scheduleSync();
}

void ScreenLoader::setPhase(Phase phase) {
    if (phase == _phase) return;
    _phase = phase;
    _screen.scheduleSync();
}

std::optional<QString> ScreenLoader::failureText() const {
    if (_phase != Phase::Failed) return std::nullopt;
    // A text from showFailure wins over the status and the screen's texts.
    if (_given) return _word;
    if (!_status) return _texts.unreadable();
    if (_texts.answer) return _texts.answer(*_status, _word);
    return _word;
}

bool ScreenLoader::showPending(StateView* view, const QString& retryText, Icon icon,
                               std::optional<bool> holding) const {
    // Without an explicit `holding`, whether a value was ever taken decides if the Keep rule may
    // keep it in view.
    const bool held = holding.value_or(_loaded);
    switch (_phase) {
        case Phase::Loaded:
            return false;
        case Phase::Loading:
            // WhileLoading and Always both hide the spinner once something is held.
            if (held && _keep != Keep::Nothing) return false;
            view->showLoading();
            return true;
        case Phase::Failed:
            // Only Always keeps held content over a failure; failureText has a value here because
            // the phase is Failed.
            if (held && _keep == Keep::Always) return false;
            view->showError(*failureText(), retryText, icon);
            return true;
    }
    return false;
}

void ScreenLoader::run(QCoro::Task<> task) const {
    spawn(std::move(task), _operation);
}

}  // namespace vorlen
