/*
 * Builds the buy controls of the store's pages: pass rows, gift bundle tiers gathered into one
 * card per gift, and diamond pack rows that only inform. Each widget is made once from its record
 * and keeps that record; its texts and enabled state are set later by sync, which the owning
 * screen calls with a StoreBusy. Clicks become buy signals carrying the stored record, so no
 * widget here starts a purchase itself. While any purchase is in flight every buy control is
 * disabled, and the one whose id matches shows a spinner.
 */
#include "app/ui/store/store_rows.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/game/gift_catalogue.h"
#include "app/l10n/bidi.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/pill.h"
#include "app/ui/kit/surface.h"
#include "app/ui/store/store_common.h"

namespace vorlen {

namespace {

// One full turn of a busy tier's spinner, handed to its looping animation.
constexpr qint64 kSpinPeriodMs = 1000;

}  // namespace

GoldButton* priceButton(qint64 price, QWidget* parent) {
    auto* button = new GoldButton(parent);
    // The font is set before the price so that the size hint read below measures the price in this
    // font.
    button->setFont(Fonts::sans(14, 800));
    button->setDiamondPrice(price);
    button->setFixedHeight(32);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The width is the hint less 16 but never under 88, so short prices give buttons of one width
    // and long ones grow: a hint of 120 gives 104, a hint of 90 gives 88.
    button->setMinimumWidth(std::max(88, button->sizeHint().width() - 16));
    return button;
}

// Exactly 24 and 168 hours get their own names, and 1 hour the singular; every other length falls
// to the two general forms below.
QString ticketName(qint64 hours, const AppLocalizations& l10n) {
    if (hours == 24) return tr2(l10n, u"Journée complète — 24 heures", u"يومٌ كامل — 24 ساعة");
    if (hours == 168) return tr2(l10n, u"Semaine complète — 7 jours", u"أسبوعٌ كامل — 7 أيّام");
    if (hours == 1) return tr2(l10n, u"1 heure", u"1 ساعة");
    // Lengths that are not whole days stay in hours: 36 reads as 36 hours, while 72 falls through
    // to 3 days; 0 also falls through and reads as 0 days.
    if (hours % 24 != 0) {
        return tr2(l10n, u"%1 heures", u"%1 ساعة").arg(hours);
    }
    return tr2(l10n, u"%1 jours", u"%1 أيّام").arg(hours / 24);
}

// Linear search of the catalogue by id, in the current language rather than a passed one; an id
// the catalogue lacks comes back unchanged.
QString giftName(const QString& giftId) {
    for (const GiftItem& gift : giftCatalogue()) {
        if (giftId == QLatin1String(gift.id)) return gift.label(AppText::current());
    }
    return giftId;
}

// _buy is built from _ticket.price, which is valid only because _ticket is declared, and so
// initialised, before _buy; the label texts stay empty until the first sync.
TicketRow::TicketRow(TicketView ticket, QWidget* parent)
    : Panel(parent),
      _ticket(std::move(ticket)),
      // Names wrap: a French name is wider than a phone's row.
      _name(storeText(15, 800, &VorlenTheme::textPrimary, true, this)),
      _long(storeText(12.5, 600, &VorlenTheme::gold, true, this)),
      _buy(priceButton(_ticket.price, this)) {
    // highlighted() is true for passes of 168 hours or more; it styles the row and alone decides
    // whether the line under the name is shown.
    layOutStoreRow(this, highlighted(),
                   new IconGlyph(Icon::allInclusive, 26, &VorlenTheme::goldLight, this), _name,
                   _long, _buy);
    _long->setVisible(highlighted());
    // The signal carries the row's own stored ticket, the record the row was built with.
    connect(_buy, &QAbstractButton::clicked, this, [this] { Q_EMIT buy(_ticket); });
}

// Every text is set again on each call, so a change of language reaches the row at its next sync.
void TicketRow::sync(const StoreBusy& busy) {
    _name->setText(ticketName(_ticket.hours, AppText::current()));
    _long->setText(tr2(u"Moins cher que sept pass journaliers", u"أوفرُ من سبع تذاكرِ يوم"));
    // Only the row whose id equals the purchase in flight spins; with nothing in flight the empty
    // optional never equals an id.
    _buy->setBusy(busy.busyId == _ticket.id);
    // Every row, the spinning one included, is off while any purchase runs, and all stay off when
    // buying is not allowed.
    setEnabledKeepingFocus(_buy, busy.canBuy && !busy.busyId);
}

// The animation's callback only repaints; the spinner's angle is read from its value in
// paintEvent.
TierButton::TierButton(GiftBundleView bundle, QWidget* parent)
    : QAbstractButton(parent), _bundle(std::move(bundle)), _spin([this] { update(); }) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The stacked lines drawn in paintEvent need 10 + 26 + 24 + 24 + 22 = 106 of these 118,
    // counted from the box top.
    setFixedHeight(118);
}

void TierButton::setBusy(bool busy) {
    // Repeated syncs pass the same state, and this return keeps them from restarting the spinner
    // loop each time.
    if (busy == _busy) return;
    _busy = busy;
    if (busy) {
        // Clears a pressed look, since hitButton refuses the release while busy and the button
        // would otherwise stay drawn down.
        setDown(false);
        _spin.loop(kSpinPeriodMs);
    } else {
        _spin.stop();
    }
    update();
}

QString TierButton::discountText() const {
    // A negative discount is clamped, so the pill reads 0 rather than a negative percentage.
    const QString pct = QString::number(std::max<qint64>(0, _bundle.discountPct()));
    return tr2(u"-%1 %", u"وفّر %1%").arg(pct);
}

QSize TierButton::sizeHint() const {
    return {96, 118};
}

bool TierButton::hitButton(const QPoint& pos) const {
    // A busy tier takes no press or click at its position, whatever its enabled state.
    return !_busy && QAbstractButton::hitButton(pos);
}

void TierButton::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = paintSurface(painter, rect(), 14,
                                    isDown() ? theme.surface : theme.surfaceHigh, theme.outline, 1);
    if (showsFocusRing(this)) paintFocusRing(painter, box, 14, theme);
    // A busy tier draws only the spinner, a 28-wide square at the centre of the box; when the
    // animation is not running it still draws a fixed partial arc at 0.3.
    if (_busy) {
        const QRectF spinner(box.center() - QPointF(22, 22), QSizeF(44, 44));
        paintSpinner(painter, spinner.adjusted(8, 8, -8, -8), theme.gold,
                     _spin.running() ? _spin.value() : 0.3, 3);
        return;
    }
    // A disabled tier draws its quantity, price, diamond and pill fill at 55% opacity; the struck
    // price and the pill text keep their colours.
    const qreal dim = isEnabled() ? 1.0 : 0.55;
    // Top to bottom: the quantity, the price, the full price struck through, the discount.
    qreal y = box.top() + 10;
    // "×" then the quantity, left to right in both directions.
    const QFont qty = Fonts::sans(16, 800);
    const QFontMetricsF qtyMetrics(qty);
    const QString times = QStringLiteral("×");
    const QString count = QString::number(_bundle.qty);
    const qreal qtyWidth =
        qtyMetrics.horizontalAdvance(times) + qtyMetrics.horizontalAdvance(count);
    // The two parts are measured together and centred as one unit; AlignAbsolute keeps the left
    // edge fixed under a right-to-left layout, and the extra 1 of width keeps rounding from
    // clipping the glyph.
    const qreal qtyX = box.center().x() - qtyWidth / 2;
    painter.setFont(qty);
    painter.setPen(withOpacity(theme.textPrimary, dim));
    painter.drawText(QRectF(qtyX, y, qtyWidth + 1, 22),
                     Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter, times);
    // The count starts where the × glyph ends.
    painter.drawText(QRectF(qtyX + qtyMetrics.horizontalAdvance(times), y, qtyWidth, 22),
                     Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter, count);
    y += 26;

    const QFont priceFont = Fonts::sans(15, 800);
    const QFontMetricsF priceMetrics(priceFont);
    const QString price = QString::number(_bundle.price);
    const qreal icon = 15;
    // Icon 15, gap 3, then the number, centred as one unit: a number 30 wide gives 48, starting 24
    // left of centre.
    const qreal priceWidth = icon + 3 + priceMetrics.horizontalAdvance(price);
    const qreal priceX = box.center().x() - priceWidth / 2;
    // The icon sits 2 below the line's top so it lines up with the 20-high text.
    Icons::paint(painter, Icon::diamond, QRectF(priceX, y + 2, icon, icon),
                 withOpacity(kDiamondInk, dim));
    painter.setFont(priceFont);
    painter.setPen(withOpacity(theme.textPrimary, dim));
    painter.drawText(QRectF(priceX + icon + 3, y, priceWidth, 20),
                     Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter, price);
    y += 24;

    QFont struck = Fonts::sans(12.5, 600);
    struck.setStrikeOut(true);
    painter.setFont(struck);
    painter.setPen(theme.textMuted);
    // The full price in muted colour, struck through and centred across the whole box.
    painter.drawText(QRectF(box.left(), y, box.width(), 18), Qt::AlignCenter,
                     QString::number(_bundle.fullPrice));
    y += 24;

    const QFont pillFont = Fonts::sans(12, 800);
    const QString discount = discountText();
    // The pill is the text plus 8 on each side; a radius of 11, half its height of 22, rounds its
    // ends fully.
    const qreal pillWidth = QFontMetricsF(pillFont).horizontalAdvance(discount) + 16;
    const QRectF pill(box.center().x() - pillWidth / 2, y, pillWidth, 22);
    painter.fillPath(roundedRect(pill, 11), withOpacity(theme.gold, dim));
    painter.setFont(pillFont);
    painter.setPen(theme.onGold);
    painter.drawText(pill, Qt::AlignCenter, discount);
}

// The id and emoji come from the first bundle, so all bundles are expected to share one gift;
// QList::value gives a default bundle for an empty list, which yields a card with an empty id and
// no tiers.
GiftGroupCard::GiftGroupCard(QList<GiftBundleView> bundles, QWidget* parent)
    : Panel(parent),
      _giftId(bundles.value(0).gift),
      _name(storeText(16, 800, &VorlenTheme::textPrimary, false, this)),
      _owned(new Pill({}, this)) {
    setFill(&VorlenTheme::surface);
    setHighlighted(this, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* emoji = new PlainLabel(bundles.value(0).emoji, this);
    emoji->setFont(Fonts::emoji(24));
    header->addWidget(emoji);
    header->addWidget(_name, 1);
    // Gold text on gold at 14% opacity.
    _owned->setColors(ThemeColor(&VorlenTheme::gold, 0.14), &VorlenTheme::gold);
    _owned->setPadding(10, 3);
    header->addWidget(_owned);
    column->addLayout(header);
    auto* tiers = new QHBoxLayout;
    tiers->setSpacing(8);
    // One tier per bundle in the given order, all with equal stretch; a click emits the bundle
    // held by that tier.
    for (const GiftBundleView& bundle : bundles) {
        auto* tier = new TierButton(bundle, this);
        tiers->addWidget(tier, 1);
        connect(tier, &QAbstractButton::clicked, this,
                [this, tier] { Q_EMIT buy(tier->bundle()); });
        _tiers << tier;
    }
    column->addLayout(tiers);
}

void GiftGroupCard::sync(const StoreBusy& busy, const SessionController& session) {
    _name->setText(giftName(_giftId));
    const qint64 owned = session.giftStock(_giftId);
    // With nothing held the pill is hidden, but its text is still set below.
    _owned->setVisible(owned > 0);
    _owned->setText(tr2(u"Vous en avez %1", u"تملك %1").arg(ltrIsolate(QString::number(owned))));
    for (TierButton* tier : _tiers) {
        // The same rules as a pass row: only the matching tier spins and every tier is off while
        // any purchase runs.
        tier->setBusy(busy.busyId == tier->bundle().id);
        setEnabledKeepingFocus(tier, busy.canBuy && !busy.busyId);
    }
}

// The pack is kept by value and the row has no buy signal; bonus and price texts are set by sync.
PackRow::PackRow(DiamondPackView pack, bool last, QWidget* parent)
    : Panel(parent),
      _pack(pack),
      _last(last),
      _bonus(storeText(12.5, 700, &VorlenTheme::gold, false, this)),
      _price(storeText(15, 800, &VorlenTheme::textPrimary, false, this)) {
    auto* amount = new QWidget(this);
    auto* first = new QHBoxLayout(amount);
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(6);
    auto* total = storeText(17, 800, &VorlenTheme::textPrimary, false, this);
    total->setText(QString::number(_pack.total));
    first->addWidget(total);
    if (_pack.bonus > 0) {
        // The breakdown is shown only when there is a bonus: base 100 and bonus 10 read as (100 +
        // 10) beside the total.
        auto* makeUp = storeText(12.5, 500, &VorlenTheme::textMuted, false, this);
        // Forced left to right so the sum keeps its order inside Arabic text.
        makeUp->setLayoutDirection(Qt::LeftToRight);
        makeUp->setText(QStringLiteral("(%1 + %2)").arg(_pack.base).arg(_pack.bonus));
        first->addWidget(makeUp);
    }
    // The stretch keeps the total and breakdown packed at the start of the row.
    first->addStretch(1);
    layOutStoreRow(this, highlighted(), new IconGlyph(Icon::diamond, 26, kDiamondInk, this), amount,
                   _bonus, _price);
    _bonus->setVisible(_pack.bonus > 0);
}

void PackRow::sync() {
    // The percentage comes from the pack record itself, not from the numbers shown in the
    // breakdown.
    _bonus->setText(tr2(u"Bonus %1 %", u"هديّة %1%").arg(_pack.bonusPct()));
    _price->setText(tr2(u"%1 MRU", u"%1 أوقية").arg(ltrIsolate(QString::number(_pack.price))));
}

}  // namespace vorlen
