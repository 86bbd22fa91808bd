/*
 * Shows an invitation to a friend's private table as a dialog with the inviter's avatar and name,
 * a later button and a join button. It awaits the dialog's result: no value when the result is
 * invalid, otherwise the result as a bool, with join closing it with true.
 */
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/routes.h"

namespace vorlen {

QCoro::Task<std::optional<bool>> showInviteDialog(Navigator& navigator, InviteEvent invite) {
    const QString name =
        invite.displayName.trimmed().isEmpty() ? tr2(u"Votre ami", u"صديقك") : invite.displayName;
    auto* card =
        new DialogCard(tr2(u"", u"\u200F") + isolate(name) + tr2(u" vous invite", u" يدعوك"),
                       tr2(u"À sa table privée — une place vous est réservée.",
                           u"إلى طاولته الخاصّة — مقعدٌ محجوزٌ لك."));
    card->setObjectName(QStringLiteral("inviteDialog"));
    card->titleLabel()->setFont(Fonts::sans(16, 800));
    auto* avatar =
        new PlayerAvatarWidget({.avatarUrl = invite.avatarUrl,
                                .fallback = PlayerAvatar::initialOf(name, AppText::current()),
                                .size = 36,
                                .ringColor = VorlenTheme::of(&navigator).gold,
                                .ringWidth = 1.2});
    avatar->setObjectName(QStringLiteral("inviteDialog.avatar"));
    card->setTitleLeading(avatar);
    auto* later = card->addCloseAction(tr2(u"Plus tard", u"لاحقًا"), false);
    later->setObjectName(QStringLiteral("inviteDialog.later"));
    later->setColor(&VorlenTheme::textMuted);
    auto* join = card->addMainAction(tr2(u"Rejoindre", u"انضمّ"));
    join->setObjectName(QStringLiteral("inviteDialog.join"));
    closeOnClick(join, card, true);
    auto shown = navigator.showDialog(card);
    const QVariant result = co_await std::move(shown);
    // An invalid result, as from a dialog closed without an action, becomes no value rather than
    // false.
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toBool();
}

}  // namespace vorlen
