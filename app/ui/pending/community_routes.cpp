/*
 * Builds the community routes: the friends and notifications screens are placeholder pages named
 * after their screens, and the invite prompt is a real confirm dialog. The report dialog shows
 * nothing and answers false at once.
 */
#include "app/ui/routes.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/pending/pending_page.h"

namespace vorlen {

QWidget* makeFriendsScreen(const AppScope& scope) {
    return new PendingPage(scope, QStringLiteral("FriendsScreen"), u"Amis", u"الأصدقاء");
}

QWidget* makeNotificationsScreen(const AppScope& scope,
                                 std::function<void(const AppNotification&)>) {
    return new PendingPage(scope, QStringLiteral("NotificationsScreen"), u"Notifications",
                           u"الإشعارات");
}

// Resolves to confirm's own optional answer, passed on as is; a blank or whitespace-only display
// name falls back to a generic "your friend", any other name goes through isolate from the bidi
// helpers before it joins the sentence.
QCoro::Task<std::optional<bool>> showInviteDialog(Navigator& navigator, InviteEvent invite) {
    const QString name = invite.displayName.trimmed().isEmpty() ? tr2(u"Votre ami", u"صديقك")
                                                                : isolate(invite.displayName);
    co_return co_await confirm(navigator,
                               {name + tr2(u" vous invite", u" يدعوك"),
                                tr2(u"À sa table privée — une place vous est réservée.",
                                    u"إلى طاولته الخاصّة — مقعدٌ محجوزٌ لك."),
                                tr2(u"Plus tard", u"لاحقًا"), tr2(u"Rejoindre", u"انضمّ")});
}

QCoro::Task<bool> showReportDialog(Navigator&, const ApiClient&, QString, QString, QString,
                                   QString) {
    co_return false;
}

}  // namespace vorlen
