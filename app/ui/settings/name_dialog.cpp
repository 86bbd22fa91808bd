/*
 * Shows a dialog with a text field prefilled with the stored player name, a cancel action and a
 * save action, and waits until it closes; only the save action writes the name.
 */
#include "app/ui/settings/name_dialog.h"

#include "app/l10n/app_localizations.h"
#include "app/settings/app_settings.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/text_field.h"

namespace vorlen {

QCoro::Task<> editName(Navigator& navigator, AppSettings& settings) {
    auto* card = new DialogCard(tr2(u"Nom", u"الاسم"), {});
    card->setObjectName(QStringLiteral("nameDialog"));
    auto* field = new TextField;
    field->setObjectName(QStringLiteral("nameDialog.field"));
    field->setMaxLength(kNameMaxLength);
    field->setText(settings.playerName());
    // Enter in the field saves nothing: only the button does.
    QObject::connect(field, &TextField::submitted, field, [] {});
    card->addContent(field);
    auto* cancel = card->addCloseAction(tr2(u"Annuler", u"إلغاء"));
    cancel->setObjectName(QStringLiteral("nameDialog.cancel"));
    auto* save = card->addMainAction(tr2(u"Enregistrer", u"حفظ"));
    save->setObjectName(QStringLiteral("nameDialog.save"));
    QObject::connect(save, &QAbstractButton::clicked, card, [card, field, &settings] {
        // Trimming only decides whether the name is blank: "  " is ignored, but " ab " is stored
        // with its spaces.
        if (!field->text().trimmed().isEmpty()) settings.setName(field->text());
        Navigator::of(card).close(card);
    });
    // The dialog is shown before the field takes focus, and only after that does the coroutine
    // wait for it to close.
    auto shown = navigator.showDialog(card);
    field->editor()->setFocus(Qt::OtherFocusReason);
    co_await std::move(shown);
}

}  // namespace vorlen
