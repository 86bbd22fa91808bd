/*
 * Shows a new account the gifts it received, one tile per gift. welcomeEntries keeps only gifts
 * with a positive count and an id found in the catalogue. The dialog lays their tiles out in
 * centred lines that wrap. showWelcomeGifts skips an empty map and shows the dialog on a backdrop
 * that cannot be dismissed, so the "Merci" button is the normal way out. If the map has gifts but
 * none of them can be shown, the dialog still opens and closes itself after its first show.
 */
#include "app/ui/store/welcome_gifts.h"

#include <QTimer>
#include <QVBoxLayout>

#include "app/game/gift_catalogue.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/flow_layout.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/panel.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/routes.h"

namespace vorlen {

namespace {

constexpr QSize kTile(84, 104);
constexpr int kGap = 10;

PlainLabel* centred(const QString& text, QFont font, ThemeColor color) {
    auto* label = new PlainLabel(text);
    label->setFont(font);
    label->setColor(color);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The tile has a fixed 84×104 size, so every tile in the flow lines up whatever the length of the
// name. The object name carries the gift id.
QWidget* tile(const WelcomeEntry& entry) {
    auto* box = new Panel;
    box->setFill(&VorlenTheme::surface);
    box->setBorder(&VorlenTheme::gold, 1.4);
    box->setRadius(14);
    box->setObjectName(QStringLiteral("welcome.tile.") + entry.id);
    box->setFixedSize(kTile);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(2);
    column->addWidget(centred(entry.emoji, Fonts::emoji(28), &VorlenTheme::textPrimary));
    column->addWidget(centred(entry.name, Fonts::sans(12, 500), &VorlenTheme::textSecondary));
    auto* count =
        centred(QStringLiteral("×%1").arg(entry.count), Fonts::sans(15, 800), &VorlenTheme::gold);
    // Fixed to left-to-right so the sign stays before the number in Arabic as well.
    count->setLayoutDirection(Qt::LeftToRight);  // "×3" in both directions
    column->addWidget(count);
    return box;
}

}  // namespace

QList<WelcomeEntry> welcomeEntries(const decode::CountMap& gifts) {
    QList<WelcomeEntry> entries;
    for (const auto& [id, count] : gifts) {
        // Zero and negative counts are dropped. Ids with no catalogue entry are never appended
        // either.
        if (count <= 0) continue;
        for (const GiftItem& gift : giftCatalogue()) {
            if (id != QLatin1String(gift.id)) continue;
            entries.append(
                {id, QString::fromUtf8(gift.emoji), gift.label(AppText::current()), count});
        }
    }
    return entries;
}

WelcomeGiftsDialog::WelcomeGiftsDialog(const decode::CountMap& gifts, QWidget* parent)
    : DialogPanel(parent), _entries(welcomeEntries(gifts)), _flow(new QWidget) {
    setObjectName(QStringLiteral("WelcomeGifts"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 20, 22, 20);
    column->setSpacing(10);
    column->addWidget(centred(QStringLiteral("🎁"), Fonts::emoji(44), &VorlenTheme::textPrimary));
    column->addWidget(
        centred(tr2(u"Bienvenue", u"أهلًا بك"), Fonts::sans(20, 800), &VorlenTheme::textPrimary));
    column->addWidget(centred(tr2(u"Voici notre cadeau — offrez-le à vos partenaires de jeu.",
                                  u"هذه هديّتُنا لك — أهدِها لمن تلعب معه."),
                              Fonts::sans(14, 500), &VorlenTheme::textMuted));
    auto* flow = new FlowLayout(_flow, kGap);
    flow->setCentered(true);
    // When _entries is empty, no tiles are added and the flow stays empty; showEvent closes the
    // dialog.
    for (const WelcomeEntry& entry : _entries) flow->addWidget(tile(entry));
    column->addSpacing(4);
    column->addWidget(_flow);
    column->addSpacing(6);
    _thanks = new GoldButton(tr2(u"Merci", u"شكرًا"));
    _thanks->setMainAction(true);
    _thanks->setFixedHeight(48);
    column->addWidget(_thanks);
    // The button pops the navigator, which is how the dialog leaves a backdrop that cannot be
    // dismissed.
    connect(_thanks, &QAbstractButton::clicked, this, [this] { Navigator::of(this).pop(); });
}

void WelcomeGiftsDialog::showEvent(QShowEvent* event) {
    DialogPanel::showEvent(event);
    // _closing ensures the close is scheduled once, even if the dialog is shown again before the
    // timer fires.
    if (!_entries.isEmpty() || _closing) return;
    // Nothing to show: the dialog closes itself once it has been drawn.
    _closing = true;
    QTimer::singleShot(0, this, [this] {
        // By the time the zero-delay timer runs, the dialog may already be gone; it is closed only
        // if still shown.
        if (StillShown(this)) Navigator::of(this).close(this);
    });
}

QCoro::Task<> showWelcomeGifts(Navigator& navigator, decode::CountMap gifts) {
    // An empty map opens nothing. A map whose counts are all zero still opens the dialog, which
    // then closes itself.
    if (gifts.isEmpty()) co_return;
    OverlayStyle style;
    style.fill = &VorlenTheme::backgroundBottom;
    style.dismissible = false;
    co_await navigator.showDialog(new WelcomeGiftsDialog(gifts), style);
}

}  // namespace vorlen
