#pragma once

#include <QWidget>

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
    explicit Screen(const AppScope& scope, QWidget* parent = nullptr);

    const AppScope& scope() const { return _scope; }
    const VorlenTheme& theme() const;

    // Asks for a sync on the next turn; several requests make one sync.
    void scheduleSync();
    // Runs the sync now (and drops a pending one).
    void syncNow();
    bool syncPending() const { return _pendingSync.active(); }

    // Whether the navigator may pop this screen; a screen may decline.
    virtual bool mayPop() { return true; }

protected:
    virtual void sync() = 0;
    // Syncs the screen after every change of `observable`.
    void depend(Observable* observable);

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    AppScope _scope;
    TimerHandle _pendingSync;
};

}  // namespace vorlen
