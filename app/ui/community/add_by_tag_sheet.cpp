#include "app/ui/community/add_by_tag_sheet.h"

#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/change_outcome.h"
#include "app/net/social/social_errors.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/community/sheet_heading.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/kit/unconfirmed_change.h"

namespace vorlen {

AddByTagSheet::AddByTagSheet(const ApiClient& api, ChangeOutcome& lists, QWidget* parent)
    : QWidget(parent), _api(api), _lists(lists), _code(new TextField), _send(new GoldButton) {
    setObjectName(QStringLiteral("addByTagSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(sheetHeading(Icon::personAdd, &VorlenTheme::goldLight, 24,
                                   tr2(u"Ajouter avec un code", u"إضافة بالرمز"), 18));
    column->addSpacing(6);
    auto* note = new Paragraph;
    note->setText(tr2(u"Demandez à votre ami son code (6 caractères) sur son profil.",
                      u"اطلب من صاحبك رمزه (٦ خانات) من ملفّه الشخصيّ."));
    note->setFont(Fonts::sans(13));
    column->addWidget(note);
    column->addSpacing(16);

    _code->setObjectName(QStringLiteral("addByTag.code"));
    _code->setMaxLength(kCodeMax);
    _code->setLeftToRight(true);
    _code->setHint(QStringLiteral("ABC123"));
    QFont codeFont = Fonts::sans(20, 800);
    codeFont.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    _code->editor()->setFont(codeFont);
    // Capitals asked of an on-screen keyboard; what is typed stays as it is.
    _code->editor()->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    connect(_code, &TextField::submitted, this, [this] { spawn(submit(), "friend request"); });
    column->addWidget(_code);
    column->addSpacing(14);

    _send->setObjectName(QStringLiteral("addByTag.send"));
    _send->setText(tr2(u"Envoyer la demande", u"أرسل الطلب"));
    _send->setFixedHeight(50);
    connect(_send, &QAbstractButton::clicked, this, [this] { spawn(submit(), "friend request"); });
    column->addWidget(_send);
    updateHeld();
}

void AddByTagSheet::updateHeld() {
    setEnabledKeepingFocus(_send, !_lists.unknown());
}

void AddByTagSheet::takeFocus() {
    _code->editor()->setFocus(Qt::OtherFocusReason);
}

int AddByTagSheet::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

QCoro::Task<> AddByTagSheet::submit() {
    // A request sent again while an earlier change is unknown may repeat it.
    if (_busy || _lists.unknown()) co_return;
    _busy = true;
    _send->setBusy(true);
    _code->setError({});
    const StillShown shown(this);
    const QString code = _code->text();  // exactly as typed: not trimmed, not upper-cased
    // After a lost answer the lists behind are read back before the sheet closes.
    auto sending = _lists.settle(_api.requestFriend(code), "friend request");
    const Settled<QString> end = co_await std::move(sending);
    if (!shown) co_return;
    if (const auto refusal = refusalOf(end.failure)) {
        _code->setError(friendErrorText(refusal->error()));
    } else {
        // Sent, or perhaps sent: the lists behind tell, and a second request would be refused.
        // Lists read back have said so already.
        const QString text = end.value          ? *end.value == QStringLiteral("accepted")
                                                      ? tr2(u"Vous êtes désormais amis", u"صرتما صديقين")
                                                      : tr2(u"Demande envoyée", u"أُرسل الطلب")
                                      : _lists.unknown() ? unconfirmedChangeText(ChangeTouched::list, false)
                                                : QString();
        Messenger& messenger = Messenger::of(this);
        // An unknown outcome has read the lists already, or goes on reading them.
        Navigator::of(this).close(this, end.value.has_value());
        // Shown on the friends screen, once the sheet has gone.
        if (!text.isEmpty()) messenger.post({text, Messenger::Style::Floating, 4000, true}, true);
        co_return;
    }
    _busy = false;
    _send->setBusy(false);
}

}  // namespace vorlen
