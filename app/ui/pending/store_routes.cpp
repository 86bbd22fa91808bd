/*
 * Store, missions and VIP routes as placeholder pages, plus two dialogs: a play-limit card that
 * only says it is coming, and a welcome card listing the gifts given.
 */
#include "app/ui/routes.h"

#include <QAbstractButton>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/pending/pending_page.h"

namespace vorlen {

// The session controller is taken and not used by any of the three pages here.
QWidget* makeStoreScreen(const AppScope& scope, SessionController&) {
    return new PendingPage(scope, QStringLiteral("StoreScreen"), u"Boutique", u"المتجر");
}

QWidget* makeMissionsScreen(const AppScope& scope, SessionController&) {
    return new PendingPage(scope, QStringLiteral("MissionsScreen"), u"Missions", u"المهامّ");
}

QWidget* makeVipScreen(const AppScope& scope, SessionController&) {
    return new PendingPage(scope, QStringLiteral("VipScreen"), u"VIP", u"VIP");
}

QCoro::Task<bool> showPlayLimitOffer(Navigator& navigator, SessionController&,
                                     std::function<void()>) {
    auto* card = new DialogCard(tr2(u"Parties du jour", u"لعبات اليوم"),
                                tr2(u"Cet écran arrive bientôt.", u"هذه الشاشة قادمة قريبًا."));
    auto* close = card->addMainAction(tr2(u"Fermer", u"إغلاق"));
    QObject::connect(close, &QAbstractButton::clicked, card,
                     [card] { Navigator::of(card).close(card, false); });
    // The close button closes the card with false, so the result is false unless the dialog ends
    // another way with a value that converts to true; an empty QVariant gives false.
    const QVariant result = co_await navigator.showDialog(card);
    co_return result.toBool();
}

QCoro::Task<> showWelcomeGifts(Navigator& navigator, decode::CountMap gifts) {
    QStringList lines;
    // Gifts with a count of zero or less are skipped, e.g. {coins: 3, gems: 0} lists only "coins ×
    // 3"; with none left the coroutine ends without showing a card.
    for (const auto& [id, count] : gifts) {
        if (count > 0) lines << id + QStringLiteral(" × ") + QString::number(count);
    }
    if (lines.isEmpty()) co_return;
    auto* card = new DialogCard(tr2(u"Cadeaux de bienvenue", u"هدايا الترحيب"), lines.join(u'\n'));
    auto* thanks = card->addMainAction(tr2(u"Merci", u"شكرًا"));
    QObject::connect(thanks, &QAbstractButton::clicked, card,
                     [card] { Navigator::of(card).close(card, true); });
    // Not dismissible, so only the thank-you button closes the card.
    OverlayStyle style;
    style.dismissible = false;
    co_await navigator.showDialog(card, style);
}

}  // namespace vorlen
