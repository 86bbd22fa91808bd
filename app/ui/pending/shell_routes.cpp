/*
 * The landing, settings and about routes as placeholder pages; the landing's one button lets the
 * user in as a guest.
 */
#include "app/ui/routes.h"

#include <QAbstractButton>

#include "app/settings/app_settings.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/pending/pending_page.h"

namespace vorlen {

QWidget* makeAuthLandingScreen(const AppScope& scope, const ApiClient&, OnAuthenticated) {
    auto* page = new PendingPage(scope, QStringLiteral("AuthLandingScreen"), u"Vorlen", u"فورلن");
    // Until the account screens exist, guest play is the way in.
    auto* guest = page->addAction(u"Continuer en invité", u"الدخول كضيف");
    AppSettings* settings = scope.settings;
    // The page is captured raw, which holds because the connection belongs to the page and so
    // never fires after it is gone. Settings may be null, in which case only the navigation
    // happens.
    QObject::connect(guest, &QAbstractButton::clicked, page, [page, settings] {
        if (settings) settings->setGuest(true);
        Navigator::of(page).maybePop();
    });
    return page;
}

QWidget* makeSettingsScreen(const AppScope& scope) {
    return new PendingPage(scope, QStringLiteral("SettingsScreen"), u"Paramètres", u"الإعدادات");
}

QWidget* makeAboutScreen(const AppScope& scope) {
    return new PendingPage(scope, QStringLiteral("AboutScreen"), u"À propos", u"حول اللعبة");
}

}  // namespace vorlen
