/*
 * The window's first route: a stacked layout that starts on the splash. sync waits until the card
 * art, the settings and the session have all loaded. It then shows the landing or the home screen,
 * builds each one only once, and drops the splash for good. It also schedules a single ready
 * announcement for after that frame. The boot and the session are registered with depend.
 */
#include "app/ui/root/root_page.h"

#include <QLoggingCategory>
#include <QStackedLayout>

#include "app/l10n/app_localizations.h"
#include "app/session/session_controller.h"
#include "app/settings/app_settings.h"
#include "app/ui/home/home_screen.h"
#include "app/ui/root/app_boot.h"
#include "app/ui/root/root_navigation.h"
#include "app/ui/routes.h"
#include "app/ui/splash/splash_screen.h"

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcRoot, "vorlen.root")

}  // namespace

RootPage::RootPage(const AppScope& scope, AppBoot& boot, QWidget* parent)
    : Screen(scope, parent),
      _boot(&boot),
      _navigation(new RootNavigation(scope, this)),
      _stack(new QStackedLayout(this)),
      _splash(new SplashScreen(this)) {
    depend(&boot);
    if (scope.session) depend(scope.session);
    _stack->addWidget(_splash);
}

bool RootPage::showsSplash() const {
    return _splash && _stack->currentWidget() == _splash;
}

QWidget* RootPage::firstScreen() const {
    return showsSplash() ? nullptr : _stack->currentWidget();
}

void RootPage::sync() {
    const AppSettings* settings = scope().settings;
    const SessionController* session = scope().session;
    // A boot that is already destroyed leaves _boot null, so the splash stays.
    const bool ready = _boot && _boot->artReady() && settings && settings->loaded() && session &&
                       session->loaded();
    setAccessibleName(tr2(u"Vorlen", u"فورلن"));
    if (!ready) return;

    // Signed in or in guest mode, the user gets the home screen.
    const bool landing = !session->signedIn() && !settings->guestMode();
    if (landing) {
        if (!_landing) {
            _landing = makeAuthLandingScreen(
                scope(), scope().apiClient(),
                [this](AuthSession auth) { return _navigation->onAuthenticated(std::move(auth)); });
            _stack->addWidget(_landing);
        }
        _stack->setCurrentWidget(_landing);
    } else {
        if (!_home) {
            _home = new HomeScreen(
                scope(), [navigation = _navigation](HomeEntry entry) { navigation->open(entry); },
                this);
            _stack->addWidget(_home);
        }
        _stack->setCurrentWidget(_home);
        // Once left, the landing is deleted later and the pointer clears, so a later sign-out
        // builds a fresh one.
        if (_landing) _landing->deleteLater();
    }
    if (_splash) {
        // The splash never returns.
        _stack->removeWidget(_splash);
        _splash->deleteLater();
        _splash = nullptr;
    }
    // _announcing stops repeated syncs from scheduling a second announcement before the first
    // timer fires.
    if (!_announced && !_announcing) {
        _announcing = true;
        // After the frame that shows the first real screen.
        after(0, [this] { announceReady(); });
    }
}

void RootPage::announceReady() {
    // Guards a second call, which would repeat the marker and the signal.
    if (_announced) return;
    _announced = true;
    qCInfo(lcRoot) << kReadyMarker;
    Q_EMIT ready();
}

}  // namespace vorlen
