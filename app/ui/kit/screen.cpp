#include "app/ui/kit/screen.h"

#include <QEvent>

#include "app/settings/app_settings.h"
#include "app/theme/theme_manager.h"

namespace vorlen {

Screen::Screen(const AppScope& scope, QWidget* parent) : QWidget(parent), _scope(scope) {
    if (_scope.theme) depend(_scope.theme);
    if (_scope.settings) depend(_scope.settings);
    scheduleSync();
}

const VorlenTheme& Screen::theme() const {
    return _scope.theme ? _scope.theme->theme() : VorlenTheme::classicCasino();
}

void Screen::scheduleSync() {
    if (_pendingSync.active()) return;
    _pendingSync = Scheduler::instance().after(0, [this] { syncNow(); });
}

void Screen::syncNow() {
    _pendingSync.cancel();
    sync();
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
