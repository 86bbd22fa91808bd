/*
 * Builds a rounded card that shows a title, a diamond row with its icon, word and balance, a
 * one-pixel divider, a gift heading, and then either the gift chips or a muted line that says
 * there are none. The constructor only lays out the widgets and sets their fonts and colours, so
 * every label stays empty until show runs. show then sets all texts in the current language and
 * chooses which of the two gift areas is visible.
 */
#include "app/ui/profile/wallet_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/surface_card.h"
#include "app/ui/players/diamonds_pill.h"
#include "app/ui/profile/gift_chips.h"

namespace vorlen {

WalletCard::WalletCard(QWidget* parent)
    : Panel(parent),
      _title(new PlainLabel),
      _diamondsWord(new PlainLabel),
      _balance(new PlainLabel),
      _giftsTitle(new PlainLabel),
      _gifts(new GiftChips),
      _noGifts(new PlainLabel) {
    setObjectName(QStringLiteral("profile.wallet"));
    makeSurfaceCard(this, 18);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    _title->setFont(Fonts::sans(15, 800));
    column->addWidget(_title);

    auto* diamonds = new QHBoxLayout;
    diamonds->setSpacing(8);
    diamonds->addWidget(new IconGlyph(Icon::diamond, 18, kDiamondColor));
    _diamondsWord->setFont(Fonts::sans(14, 600));
    diamonds->addWidget(_diamondsWord);
    // The stretch takes the free width, so the balance sits at the far end of the row.
    diamonds->addStretch(1);
    _balance->setObjectName(QStringLiteral("profile.wallet.balance"));
    _balance->setFont(Fonts::sans(15, 800));
    // Keeps the balance laid out left to right even when the window runs right to left.
    _balance->setLayoutDirection(Qt::LeftToRight);
    diamonds->addWidget(_balance);
    column->addLayout(diamonds);

    // A Panel filled with the outline colour, with no rounding and a fixed height of one pixel,
    // serves as the divider line.
    auto* divider = new Panel;
    divider->setFill(&VorlenTheme::outline);
    divider->setRadius(0);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    _giftsTitle->setFont(Fonts::sans(13.5, 700));
    _giftsTitle->setColor(&VorlenTheme::textSecondary);
    column->addWidget(_giftsTitle);
    column->addWidget(_gifts);
    _noGifts->setObjectName(QStringLiteral("profile.wallet.noGifts"));
    _noGifts->setFont(Fonts::sans(12.5));
    _noGifts->setColor(&VorlenTheme::textMuted);
    _noGifts->setWordWrap(true);
    column->addWidget(_noGifts);
}

void WalletCard::show(qint64 diamonds, const decode::CountMap& owned, bool checked) {
    _title->setText(tr2(u"Mon portefeuille", u"محفظتي"));
    _diamondsWord->setText(tr2(u"Diamants", u"الماس"));
    // The number is shown without grouping: 12500 shows as "12500".
    _balance->setText(QString::number(diamonds));
    // An unchecked balance still shows its number, only in the muted colour.
    _balance->setColor(checked ? &VorlenTheme::textPrimary : &VorlenTheme::textMuted);
    _giftsTitle->setText(tr2(u"Mes cadeaux", u"هداياي"));
    _gifts->setGifts(owned);
    // Gifts the catalogue does not know leave the area empty, without the word.
    _noGifts->setVisible(owned.isEmpty());
    // Exactly one of the chips and the empty-gifts line is visible: an empty map shows only the
    // line, any other map only the chips.
    _gifts->setVisible(!owned.isEmpty());
    _noGifts->setText(tr2(u"Aucun cadeau — achetez un pack dans la boutique.",
                          u"لا هدايا بعد — اشترِ باقةً من المتجر."));
}

}  // namespace vorlen
