#include "app/ui/community/report_dialog.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/net/api_client.h"
#include "app/net/swallowed_failure.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/routes.h"

namespace vorlen {

DialogCard* makeReportCard(const QString& name) {
    auto* card = new DialogCard(tr2(u"Signaler ", u"بلاغ عن ") + isolate(name),
                                tr2(u"Le signalement parvient à l'équipe du jeu, qui l'examine "
                                    u"elle-même.",
                                    u"يصل البلاغ إدارةَ اللعبة وتُراجعه بنفسها."));
    card->setObjectName(QStringLiteral("reportDialog"));
    auto* reason = new TextField(TextField::Kind::MultiLine);
    reason->setObjectName(QStringLiteral("reportDialog.reason"));
    reason->setHint(tr2(u"Que s'est-il passé ? (facultatif)", u"ما الذي حدث؟ (اختياريّ)"));
    reason->editor()->setFont(Fonts::sans(14));
    reason->setLines(3, 3);
    reason->setMaxLength(kReasonMax);
    reason->setBorderless(&VorlenTheme::surfaceHigh, 10);
    card->addContent(reason);
    auto* cancel = card->addCloseAction(tr2(u"Retour", u"تراجع"));
    cancel->setObjectName(QStringLiteral("reportDialog.cancel"));
    auto* send = card->addAction(tr2(u"Signaler", u"أبلِغ"));
    send->setObjectName(QStringLiteral("reportDialog.send"));
    send->setColor(&VorlenTheme::danger);
    QObject::connect(send, &QAbstractButton::clicked, card,
                     [card, reason] { Navigator::of(card).close(card, reason->text().trimmed()); });
    return card;
}

QCoro::Task<bool> showReportDialog(Navigator& navigator, const ApiClient& api, QString area,
                                   QString playerId, QString displayName) {
    DialogCard* card = makeReportCard(displayName);
    auto shown = navigator.showDialog(card);
    if (auto* field = card->findChild<TextField*>()) field->editor()->setFocus();
    const QVariant result = co_await std::move(shown);
    if (!result.isValid()) co_return false;
    try {
        // Tasks are bound to a name before the wait (GCC 12 destroys temporaries of a
        // co_await expression twice).
        const QString reason = result.toString();
        auto sending = api.reportPlayer(playerId, area, reason);
        co_await std::move(sending);
        co_return true;
    } catch (...) {
        // The caller shows nothing either way; the reason stays in the log.
        logSwallowedFailure("report");
    }
    co_return false;
}

}  // namespace vorlen
