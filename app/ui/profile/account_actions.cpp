/*
 * Builds the profile's closing block: an outlined sign-out button, a one-pixel divider and a flat
 * delete button, stacked in a column. The constructor sets no button text; labels come only from
 * retranslate, so it must run before the buttons show anything.
 */
#include "app/ui/profile/account_actions.h"

#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/panel.h"

namespace vorlen {

OutlineButton* makeIconAction(Icon icon, ThemeColor::Role iconInk, ThemeColor::Role ink,
                              bool outlined) {
    auto* button = new OutlineButton;
    button->setLeadingIcon(icon);
    button->setIconInk(iconInk);
    button->setInk(ink);
    // Flat buttons get a zero-width border and a bolder weight, 700 against 600.
    button->setBorder(&VorlenTheme::outline, outlined ? 1 : 0);
    button->setFont(Fonts::sans(15, outlined ? 600 : 700));
    button->setMinimumHeight(48);
    return button;
}

AccountActions::AccountActions(QWidget* parent)
    : QWidget(parent),
      _signOut(makeIconAction(Icon::logout, &VorlenTheme::textSecondary, &VorlenTheme::textPrimary,
                              true)),
      _delete(
          makeIconAction(Icon::deleteForever, &VorlenTheme::danger, &VorlenTheme::danger, false)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(10);
    _signOut->setObjectName(QStringLiteral("profile.signOut"));
    column->addWidget(_signOut);
    auto* divider = new Panel;
    divider->setFill(&VorlenTheme::outline);
    divider->setRadius(0);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    _delete->setObjectName(QStringLiteral("profile.delete"));
    // Centred rather than stretched, so the button's width comes from its own size hint.
    column->addWidget(_delete, 0, Qt::AlignHCenter);
}

void AccountActions::retranslate() {
    _signOut->setText(tr2(u"Se déconnecter", u"تسجيل الخروج"));
    _delete->setText(tr2(u"Supprimer définitivement le compte", u"حذف الحساب نهائيًّا"));
    // The fixed width is recomputed after each text change so the centred button fits its new
    // label in either language.
    _delete->setFixedWidth(_delete->sizeHint().width());
}

}  // namespace vorlen
