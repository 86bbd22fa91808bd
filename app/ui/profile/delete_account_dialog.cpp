/*
 * A confirmation dialog whose confirm button stays disabled until the typed text matches the
 * player's tag, plus a coroutine that shows it and maps its result to true, false or nothing.
 * tagMatches is the single rule: check applies it on every text change to enable the button, and
 * the click handler applies it again before closing with true. Cancel closes with false, and
 * dismissing beside the dialog gives nullopt.
 */
#include "app/ui/profile/delete_account_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/text_field.h"

namespace vorlen {

// Normalising the text lets " #ab12c " match the tag "AB12C". The tag itself is compared as given,
// so a tag holding lower-case letters never matches.
bool tagMatches(const QString& typed, const QString& tag) {
    // Without this, an empty field would match an empty tag, since both compare as empty strings.
    if (tag.isEmpty()) return false;
    return typed.trimmed().remove(u'#').toUpper() == tag;
}

DeleteAccountDialog::DeleteAccountDialog(QString tag, QWidget* parent)
    : QWidget(parent),
      _tag(std::move(tag)),
      _field(new TextField),
      _cancel(new TextButton(tr2(u"Retour", u"تراجع"))),
      _confirm(new TextButton(tr2(u"Supprimer mon compte", u"احذف حسابي"))) {
    setObjectName(QStringLiteral("profile.deleteDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 16);
    column->setSpacing(12);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(new IconGlyph(Icon::warning, 24, &VorlenTheme::danger), 0, Qt::AlignTop);
    auto* title = new PlainLabel(tr2(u"Supprimer définitivement le compte", u"حذف الحساب نهائيًّا"));
    title->setFont(Fonts::sans(17, 700));
    title->setWordWrap(true);
    heading->addWidget(title, 1);
    column->addLayout(heading);

    auto* warning = new Paragraph;
    warning->setObjectName(QStringLiteral("profile.deleteDialog.warning"));
    warning->setFont(Fonts::sans(13.5));
    warning->setLineHeight(1.6);
    warning->setText(
        tr2(u"Votre nom, votre code, vos diamants, votre classement et vos amis "
            u"disparaissent. C'est irréversible.\nVotre numéro reste disponible pour un "
            u"nouveau compte.",
            u"يزول اسمك ورمزك وماسك وتصنيفك وأصدقاؤك. لا رجعة في هذا.\nيبقى رقمك متاحًا "
            u"لحسابٍ جديدٍ إن أردت العودة."));
    column->addWidget(warning);
    auto* prompt =
        new PlainLabel(tr2(u"Saisissez votre code pour confirmer :", u"اكتب رمزك للتأكيد:"));
    prompt->setFont(Fonts::sans(13));
    prompt->setColor(&VorlenTheme::textSecondary);
    prompt->setWordWrap(true);
    column->addWidget(prompt);

    // The tag reads left to right, in capitals with wide letter spacing, as on the profile.
    _field->setObjectName(QStringLiteral("profile.deleteDialog.field"));
    // The tag itself is shown as the placeholder to copy.
    _field->setHint(_tag);
    _field->setLeftToRight(true);
    QFont typed = Fonts::sans(15.5, 800);
    typed.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    // AllUppercase changes only the display; the stored text keeps its case, which is why
    // tagMatches upper-cases it.
    typed.setCapitalization(QFont::AllUppercase);
    _field->editor()->setFont(typed);
    column->addWidget(_field);
    connect(_field, &TextField::textChanged, this, &DeleteAccountDialog::check);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    _cancel->setObjectName(QStringLiteral("profile.deleteDialog.cancel"));
    _cancel->setColor(&VorlenTheme::textSecondary);
    actions->addWidget(_cancel);
    _confirm->setObjectName(QStringLiteral("profile.deleteDialog.confirm"));
    _confirm->setFont(Fonts::sans(15, 800));
    _confirm->setColor(&VorlenTheme::danger);
    actions->addWidget(_confirm);
    column->addSpacing(6);
    column->addLayout(actions);
    // Back closes with false, which the caller can tell apart from nullopt for a dismissal.
    closeOnClick(_cancel, this, false);
    connect(_confirm, &QAbstractButton::clicked, this, [this] {
        // The match is tested again at click time, so a close with true always rests on the
        // current text.
        if (tagMatches(_field->text(), _tag)) Navigator::of(this).close(this, true);
    });
    // Sets the starting state: the field starts empty, so confirm starts disabled.
    check();
}

void DeleteAccountDialog::check() {
    // Disabled, the button's text is muted.
    _confirm->setEnabled(tagMatches(_field->text(), _tag));
}

int DeleteAccountDialog::heightForWidth(int width) const {
    // Height follows the layout at the given width so the word-wrapped title, warning and prompt
    // get enough room.
    return layout()->totalHeightForWidth(width);
}

void DeleteAccountDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus moves to the editor on each show so the tag can be typed at once.
    _field->editor()->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<std::optional<bool>> confirmAccountDeletion(Navigator& navigator, QString tag) {
    const QVariant result = co_await navigator.showDialog(new DeleteAccountDialog(std::move(tag)));
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toBool();
}

}  // namespace vorlen
