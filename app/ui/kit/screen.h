#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "app/core/observable.h"
#include "app/core/scheduler.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/scope.h"

namespace vorlen {

// The base of every screen: it keeps its widgets for its whole life and writes every
// state-dependent property in one idempotent sync(), run once per turn however many changes
// arrive (theme, settings, language and whatever the screen depends on).
class Screen : public QWidget {
    Q_OBJECT
public:
    // `scope` is the host's own (AppFrame::scope()), not a copy: what the host sets later, such
    // as the session, is seen here. It must outlive the screen.
    explicit Screen(const AppScope& scope, QWidget* parent = nullptr);
    Screen(const AppScope&& scope, QWidget* parent = nullptr) = delete;

    const AppScope& scope() const { return *_scope; }
    const VorlenTheme& theme() const;

    // Asks for a sync on the next turn; several requests make one sync.
    void scheduleSync();
    // Runs the sync now (and drops a pending one).
    void syncNow();
    bool syncPending() const { return _pendingSync.active(); }

    // Whether the navigator may pop this screen; a screen may decline.
    virtual bool mayPop() { return true; }

    // Called by the navigator when the screen's route closes: its timers and polls stop here,
    // not later when the widget is deleted.
    void leave();
    bool left() const { return _left; }

protected:
    virtual void sync() = 0;
    // Syncs the screen after every change of `observable`.
    void depend(Observable* observable);
    // Runs `fn` every `ms` (a poll, a ticker) or once after `ms`, until the screen leaves.
    void every(qint64 ms, std::function<void()> fn);
    void after(qint64 ms, std::function<void()> fn);

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const AppScope* _scope;
    TimerHandle _pendingSync;
    std::vector<TimerHandle> _timers;
    bool _left = false;
};

}  // namespace vorlen
