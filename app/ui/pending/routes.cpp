/*
 * Gathers the pending routes in one place: each screen factory returns a PendingPage named after
 * its screen with French and Arabic titles, and the dialogs are small cards shown through the
 * navigator. The landing offers guest play and the profile a sign-in button; the other pages only
 * say they are coming. Parameters these routes do not use stay unnamed, so the signatures remain
 * those the callers expect.
 */
#include "app/ui/pending/routes.h"

#include <QAbstractButton>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/settings/app_settings.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/scope.h"
#include "app/ui/pending/pending_page.h"

namespace vorlen {

// The ApiClient and OnAuthenticated callback are not used: no sign-in happens here, and the guest
// button is the only way on.
QWidget* makeAuthLandingScreen(const AppScope& scope, const ApiClient&, OnAuthenticated) {
    auto* page = new PendingPage(scope, QStringLiteral("AuthLandingScreen"), u"Vorlen", u"فورلن");
    // Until the account screens exist, guest play is the way in.
    auto* guest = page->addAction(u"Continuer en invité", u"الدخول كضيف");
    // The settings pointer is copied out of the scope for the lambda; it may be null, hence the
    // check at click time, in which case only the navigation happens.
    AppSettings* settings = scope.settings;
    QObject::connect(guest, &QAbstractButton::clicked, page, [page, settings] {
        if (settings) settings->setGuest(true);
        Navigator::of(page).maybePop();
    });
    return page;
}

// Only options that are set become keys: a plain game has just "player", a join adds its code and
// seat, a watch adds the table id.
QWidget* makeOnlineGamePage(const AppScope& scope, AuthSession session,
                            std::optional<TableJoin> join, std::optional<QString> watchTableId) {
    QVariantMap arguments{{QStringLiteral("player"), session.player.id}};
    if (join) {
        arguments.insert(QStringLiteral("joinCode"), join->code);
        arguments.insert(QStringLiteral("joinSeat"), join->seat);
    }
    if (watchTableId) arguments.insert(QStringLiteral("watchTableId"), *watchTableId);
    return new PendingPage(scope, QStringLiteral("OnlineGamePage"), u"Jouer en ligne",
                           u"اللعب أونلاين", arguments);
}

// The connection belongs to the page, so it ends with it; onSignIn is called without a check and
// must hold a target.
QWidget* makeProfileScreen(const AppScope& scope, std::function<void()> onSignIn) {
    auto* page =
        new PendingPage(scope, QStringLiteral("ProfileScreen"), u"Profil", u"الملفّ الشخصيّ");
    auto* signIn = page->addAction(u"Connexion", u"دخول");
    QObject::connect(signIn, &QAbstractButton::clicked, page, [onSignIn] { onSignIn(); });
    return page;
}

QWidget* makeLeaderboardScreen(const AppScope& scope) {
    return new PendingPage(scope, QStringLiteral("LeaderboardScreen"), u"Classement", u"التصنيف");
}

// The session controller is taken and not used, as in the missions and VIP routes.
QWidget* makeStoreScreen(const AppScope& scope, SessionController&) {
    return new PendingPage(scope, QStringLiteral("StoreScreen"), u"Boutique", u"المتجر");
}

QWidget* makeSettingsScreen(const AppScope& scope) {
    return new PendingPage(scope, QStringLiteral("SettingsScreen"), u"Paramètres", u"الإعدادات");
}

QWidget* makeMissionsScreen(const AppScope& scope, SessionController&) {
    return new PendingPage(scope, QStringLiteral("MissionsScreen"), u"Missions", u"المهامّ");
}

QWidget* makeVipScreen(const AppScope& scope, SessionController&) {
    return new PendingPage(scope, QStringLiteral("VipScreen"), u"VIP", u"VIP");
}

// The interval is stored as whole milliseconds under "pollEveryMs": 30 seconds gives 30000.
QWidget* makeTournamentsScreen(const AppScope& scope, std::chrono::milliseconds pollEvery) {
    return new PendingPage(scope, QStringLiteral("TournamentsScreen"), u"Tournois", u"البطولات",
                           {{QStringLiteral("pollEveryMs"), qint64(pollEvery.count())}});
}

QWidget* makeFriendsScreen(const AppScope& scope) {
    return new PendingPage(scope, QStringLiteral("FriendsScreen"), u"Amis", u"الأصدقاء");
}

QWidget* makeNotificationsScreen(const AppScope& scope,
                                 std::function<void(const AppNotification&)>) {
    return new PendingPage(scope, QStringLiteral("NotificationsScreen"), u"Notifications",
                           u"الإشعارات");
}

QWidget* makeLiveTablesScreen(const AppScope& scope) {
    return new PendingPage(scope, QStringLiteral("LiveTablesScreen"), u"Matchs en direct",
                           u"مباريات حيّة");
}

QWidget* makeAboutScreen(const AppScope& scope) {
    return new PendingPage(scope, QStringLiteral("AboutScreen"), u"À propos", u"حول اللعبة");
}

// A display name that is empty or only spaces, such as "  ", becomes "your friend"; the result is
// confirm's optional answer passed straight on.
QCoro::Task<std::optional<bool>> showInviteDialog(Navigator& navigator, InviteEvent invite) {
    const QString name = invite.displayName.trimmed().isEmpty() ? tr2(u"Votre ami", u"صديقك")
                                                                : isolate(invite.displayName);
    co_return co_await confirm(navigator,
                               {name + tr2(u" vous invite", u" يدعوك"),
                                tr2(u"À sa table privée — une place vous est réservée.",
                                    u"إلى طاولته الخاصّة — مقعدٌ محجوزٌ لك."),
                                tr2(u"Plus tard", u"لاحقًا"), tr2(u"Rejoindre", u"انضمّ")});
}

// A card with a coming-soon line and one close button, which closes it with false; the awaited
// result goes through toBool, so an empty QVariant also gives false.
QCoro::Task<bool> showPlayLimitOffer(Navigator& navigator, SessionController&,
                                     std::function<void()>) {
    auto* card = new DialogCard(tr2(u"Parties du jour", u"لعبات اليوم"),
                                tr2(u"Cet écran arrive bientôt.", u"هذه الشاشة قادمة قريبًا."));
    auto* close = card->addMainAction(tr2(u"Fermer", u"إغلاق"));
    QObject::connect(close, &QAbstractButton::clicked, card,
                     [card] { Navigator::of(card).close(card, false); });
    const QVariant result = co_await navigator.showDialog(card);
    co_return result.toBool();
}

// One line per gift with a positive count, as id × count: a gift "coins" with 3 gives "coins × 3".
// Zero or negative counts are left out, and with no lines nothing is shown.
QCoro::Task<> showWelcomeGifts(Navigator& navigator, decode::CountMap gifts) {
    QStringList lines;
    for (const auto& [id, count] : gifts) {
        if (count > 0) lines << id + QStringLiteral(" × ") + QString::number(count);
    }
    if (lines.isEmpty()) co_return;
    auto* card = new DialogCard(tr2(u"Cadeaux de bienvenue", u"هدايا الترحيب"), lines.join(u'\n'));
    auto* thanks = card->addMainAction(tr2(u"Merci", u"شكرًا"));
    QObject::connect(thanks, &QAbstractButton::clicked, card,
                     [card] { Navigator::of(card).close(card, true); });
    // Not dismissible: the card leaves only through its thank-you button, which closes it with
    // true; the result is not read.
    OverlayStyle style;
    style.dismissible = false;
    co_await navigator.showDialog(card, style);
}

}  // namespace vorlen
