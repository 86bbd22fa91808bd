/*
 * Gives screens a coalesced refresh. Changes to the scope's theme and settings, and to the
 * language or layout direction, each ask for a sync, which runs on the scheduler's next turn and
 * only once while pending. Timers started through every and after are kept in _timers and dropped
 * by leave. After leave, no new sync is scheduled and no new timer starts.
 */
#include "app/ui/kit/screen.h"

#include <QEvent>

#include "app/settings/app_settings.h"
#include "app/theme/theme_manager.h"

namespace vorlen {

Screen::Screen(const AppScope& scope, QWidget* parent) : QWidget(parent), _scope(&scope) {
    if (scope.theme) depend(scope.theme);
    if (scope.settings) depend(scope.settings);
    // The first sync is deferred, so it runs only after the whole object has been constructed.
    scheduleSync();
}

const VorlenTheme& Screen::theme() const {
    return _scope->theme ? _scope->theme->theme() : VorlenTheme::classicCasino();
}

void Screen::scheduleSync() {
    if (_pendingSync.active() || _left) return;
    _pendingSync = Scheduler::instance().after(0, [this] { syncNow(); });
}

void Screen::syncNow() {
    // Cancelling first means a sync forced by showEvent leaves no second sync queued.
    _pendingSync.cancel();
    sync();
}

void Screen::leave() {
    _left = true;
    _timers.clear();
    _pendingSync.cancel();
}

void Screen::every(qint64 ms, std::function<void()> fn) {
    if (_left) return;
    // Inactive handles are pruned here, so _timers does not grow with every call.
    std::erase_if(_timers, [](const TimerHandle& timer) { return !timer.active(); });
    _timers.push_back(Scheduler::instance().every(ms, std::move(fn)));
}

void Screen::after(qint64 ms, std::function<void()> fn) {
    if (_left) return;
    std::erase_if(_timers, [](const TimerHandle& timer) { return !timer.active(); });
    _timers.push_back(Scheduler::instance().after(ms, std::move(fn)));
}

void Screen::depend(Observable* observable) {
    connect(observable, &Observable::changed, this, &Screen::scheduleSync);
}

void Screen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) {
        scheduleSync();
    }
    QWidget::changeEvent(event);
}

void Screen::showEvent(QShowEvent* event) {
    // The first frame already shows the current state.
    if (_pendingSync.active()) syncNow();
    QWidget::showEvent(event);
}

}  // namespace vorlen
