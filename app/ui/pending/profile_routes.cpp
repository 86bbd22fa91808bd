/*
 * The profile, leaderboard and live tables routes as placeholder pages; only the profile page does
 * anything, offering a sign-in button.
 */
#include "app/ui/routes.h"

#include <QAbstractButton>

#include "app/ui/kit/buttons.h"
#include "app/ui/pending/pending_page.h"

namespace vorlen {

QWidget* makeProfileScreen(const AppScope& scope, std::function<void()> onSignIn) {
    auto* page =
        new PendingPage(scope, QStringLiteral("ProfileScreen"), u"Profil", u"الملفّ الشخصيّ");
    auto* signIn = page->addAction(u"Connexion", u"دخول");
    // The connection is tied to the page, so it ends when the page is deleted; onSignIn is called
    // with no check and must hold a target.
    QObject::connect(signIn, &QAbstractButton::clicked, page, [onSignIn] { onSignIn(); });
    return page;
}

QWidget* makeLeaderboardScreen(const AppScope& scope) {
    return new PendingPage(scope, QStringLiteral("LeaderboardScreen"), u"Classement", u"التصنيف");
}

QWidget* makeLiveTablesScreen(const AppScope& scope) {
    return new PendingPage(scope, QStringLiteral("LiveTablesScreen"), u"Matchs en direct",
                           u"مباريات حيّة");
}

}  // namespace vorlen
