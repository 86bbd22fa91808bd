/*
 * Builds the report card and runs the report: show the card, wait for its result, then send the
 * report once through a ChangeOutcome that has no read-back. A valid result carries the trimmed
 * reason; an invalid one means the user left without sending. A refusal is only logged, and an
 * unanswered send shows a floating note while the navigator still exists.
 */
#include "app/ui/community/report_dialog.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/net/api_client.h"
#include "app/net/change_outcome.h"
#include "app/net/swallowed_failure.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/kit/unconfirmed_change.h"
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
    // The send button closes the card through its navigator with the trimmed text, which becomes
    // the value that showReportDialog waits for.
    QObject::connect(send, &QAbstractButton::clicked, card,
                     [card, reason] { Navigator::of(card).close(card, reason->text().trimmed()); });
    return card;
}

QCoro::Task<bool> showReportDialog(Navigator& navigator, const ApiClient& api, QString area,
                                   QString playerId, QString displayName) {
    DialogCard* card = makeReportCard(displayName);
    auto shown = navigator.showDialog(card);
    // The field gets focus only once the card is shown, so typing can start at once.
    if (auto* field = card->findChild<TextField*>()) field->editor()->setFocus();
    const QVariant result = co_await std::move(shown);
    // An invalid result comes from Retour or a tap beside the card: nothing is sent and the caller
    // gets false.
    if (!result.isValid()) co_return false;
    // Tasks are bound to a name before the wait (GCC 12 destroys temporaries of a co_await
    // expression twice).
    const QString reason = result.toString();
    // The guard is on the navigator, because the card is already closed; the floating note is
    // reached through the navigator after the wait.
    const StillShown alive(&navigator);
    ChangeOutcome report({}, {});  // nothing of a report can be read back
    auto sending = report.settle(api.reportPlayer(playerId, area, reason), "report");
    const Settled<Json> end = co_await std::move(sending);
    // True only for a settled success; every failure returns false below.
    if (!end.failure) co_return true;
    if (refusalOf(end.failure)) {
        // The caller shows nothing of a refusal; the reason stays in the log.
        logSwallowedFailure("report", end.failure);
    } else if (alive) {
        // Nothing tells whether it arrived; the user should know before reporting again.
        Messenger::of(&navigator).floating(unconfirmedChangeText(ChangeTouched::report));
    }
    co_return false;
}

}  // namespace vorlen
