#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "app/core/settled.h"
#include "app/net/swallowed_failure.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/still_shown.h"

namespace vorlen {

class Screen;
class StateView;

// How a screen says that its load failed. Read when the failure is shown, so that the text
// follows a change of language.
struct LoadTexts {
    // A failure that is not an answer of the server (a reply that could not be read).
    std::function<QString()> unreadable;
    // An answer of the server (status 0: none came) from its status and word; when unset, the
    // word as it came (the server's, or the client's connection text).
    std::function<QString(int status, const QString& word)> answer = {};

    // One text for every failure.
    static LoadTexts always(std::function<QString()> text);
};

// The load of a screen's body, owned by the screen (a member, never shared). It starts the
// screen's request, hands the value to the screen only while the screen is shown and no newer
// attempt stands, turns a failure into the screen's text and drives its StateView. The screen
// never awaits the request itself, so nothing of it can be touched after the screen is gone.
//
//     _load.start(api.leaderboard(), [this](QList<LeaderEntry> entries) {
//         _entries = std::move(entries);
//         scheduleSync();
//     });
//     ...
//     void sync() { if (_load.showPending(body, retryText)) return; ... }
//
// A request gets what it needs as arguments (the scope's client, an id), never the screen: it
// may still run after the screen has gone. The screen is synced when the phase changes;
// `apply` syncs it when what it holds changes otherwise.
class ScreenLoader {
public:
    enum class Phase { Loading, Failed, Loaded };
    // What is in view while a load runs, once something was loaded.
    enum class Keep {
        Nothing,       // the spinner, every time
        WhileLoading,  // what was loaded, until the answer; a failure takes its place
        Always,        // what was loaded, even after a failure
    };
    // How one attempt shows.
    enum class Attempt {
        Shown,   // the phase is Loading until the answer
        Silent,  // nothing changes until the answer (a poll)
        Quiet,   // as Silent, and a failure changes nothing
    };

    ScreenLoader(Screen& screen, const char* operation, LoadTexts texts, Keep keep = Keep::Nothing);
    ScreenLoader(const ScreenLoader&) = delete;
    ScreenLoader& operator=(const ScreenLoader&) = delete;

    // Starts an attempt with `request`, already running; `apply` takes its value unless the
    // screen has gone or a newer attempt has answered or is shown meanwhile.
    template <typename T>
    void start(QCoro::Task<T> request, std::type_identity_t<std::function<void(T)>> apply,
               Attempt attempt = Attempt::Shown) {
        run(load(std::move(request), std::move(apply), attempt));
    }
    // The same as a task that ends with the attempt, for a flow that waits for the load.
    template <typename T>
    QCoro::Task<> load(QCoro::Task<T> request, std::type_identity_t<std::function<void(T)>> apply,
                       Attempt attempt = Attempt::Shown);

    Phase phase() const { return _phase; }
    // Whether a value was taken.
    bool loaded() const { return _loaded; }
    bool loading() const { return _phase == Phase::Loading; }
    // The failure's text, nothing unless the phase is Failed.
    std::optional<QString> failureText() const;
    // Shows a failure that did not come from a request (a preview) with `text`.
    void showFailure(const QString& text);

    // Shows the spinner, or the failure with its retry (none when `retryText` is empty); false
    // when neither stands, for the screen to show what it holds. `holding` says whether the
    // screen has something to keep in view (what was loaded by default).
    bool showPending(StateView* view, const QString& retryText, Icon icon = Icon::errorOutline,
                     std::optional<bool> holding = std::nullopt) const;

private:
    // One attempt: whether its answer may still be taken.
    class Ticket {
    public:
        Ticket(ScreenLoader& loader, const QWidget* screen, quint64 number, Attempt attempt)
            : _loader(&loader),
              _shown(screen),
              _operation(loader._operation),
              _number(number),
              _attempt(attempt) {}
        // The screen (and with it the loader) is read only once it is known to be shown.
        bool current() const { return _shown && _loader->takes(_number); }
        ScreenLoader& loader() const { return *_loader; }
        const char* operation() const { return _operation; }
        quint64 number() const { return _number; }
        Attempt attempt() const { return _attempt; }

    private:
        ScreenLoader* _loader;
        StillShown _shown;
        const char* _operation;
        quint64 _number;
        Attempt _attempt;
    };

    Ticket begin(Attempt attempt);
    bool takes(quint64 number) const;
    void took(const Ticket& ticket);
    void failed(const Ticket& ticket, const std::exception_ptr& failure);
    void setPhase(Phase phase);
    void run(QCoro::Task<> task) const;

    Screen& _screen;
    const char* _operation;
    LoadTexts _texts;
    Keep _keep;
    Phase _phase = Phase::Loading;
    bool _loaded = false;
    quint64 _started = 0;
    quint64 _lastShown = 0;      // the newest attempt that shows
    quint64 _answered = 0;       // the newest attempt whose answer was taken
    std::optional<int> _status;  // the failure's, nothing when it is not an answer
    QString _word;
    bool _given = false;  // _word is the text to show
};

template <typename T>
QCoro::Task<> ScreenLoader::load(QCoro::Task<T> request,
                                 std::type_identity_t<std::function<void(T)>> apply,
                                 Attempt attempt) {
    const Ticket ticket = begin(attempt);
    auto ending = settled(std::move(request));
    Settled<T> end = co_await std::move(ending);
    // A failure that is not an answer is logged; the screen only says it failed.
    apiStatusOf(end.failure, ticket.operation());
    // Nothing of the screen before this: it may be gone.
    if (!ticket.current()) co_return;
    if (end.failure) {
        ticket.loader().failed(ticket, end.failure);
        co_return;
    }
    ticket.loader().took(ticket);
    apply(std::move(*end.value));
}

}  // namespace vorlen
