#include "app/ui/store/welcome_gifts.h"

#include <QTimer>
#include <QVBoxLayout>

#include "app/game/gift_catalogue.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/buttons.h"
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

QWidget* tile(const WelcomeEntry& entry) {
    auto* box = new Panel;
    box->setFill(&VorlenTheme::surface);
    box->setBorder(&VorlenTheme::gold, 1.4);
    box->setRadius(14);
    box->setObjectName(QStringLiteral("welcome.tile.") + entry.id);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(2);
    column->addWidget(centred(entry.emoji, Fonts::emoji(28), &VorlenTheme::textPrimary));
    column->addWidget(centred(entry.name, Fonts::sans(12, 500), &VorlenTheme::textSecondary));
    auto* count =
        centred(QStringLiteral("×%1").arg(entry.count), Fonts::sans(15, 800), &VorlenTheme::gold);
    count->setLayoutDirection(Qt::LeftToRight);  // "×3" in both directions
    column->addWidget(count);
    return box;
}

}  // namespace

QList<WelcomeEntry> welcomeEntries(const decode::CountMap& gifts) {
    QList<WelcomeEntry> entries;
    for (const auto& [id, count] : gifts) {
        if (count <= 0) continue;
        for (const GiftItem& gift : giftCatalogue()) {
            if (id != QLatin1String(gift.id)) continue;
            entries.append(
                {id, QString::fromUtf8(gift.emoji), gift.label(AppText::current()), count});
        }
    }
    return entries;
}

TileFlow::TileFlow(QSize tile, int gap, QWidget* parent) : QWidget(parent), _tile(tile), _gap(gap) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TileFlow::addTile(QWidget* tile) {
    tile->setParent(this);
    tile->setFixedSize(_tile);
    _tiles << tile;
    updateGeometry();
}

int TileFlow::perLine(int width) const {
    return std::max(1, (width + _gap) / (_tile.width() + _gap));
}

int TileFlow::lineCount(int width) const {
    const int count = int(_tiles.size());
    return (count + perLine(width) - 1) / perLine(width);
}

int TileFlow::heightForWidth(int width) const {
    const int lines = lineCount(width);
    return lines == 0 ? 0 : lines * _tile.height() + (lines - 1) * _gap;
}

QSize TileFlow::sizeHint() const {
    const int count = std::max(1, int(_tiles.size()));
    const int across = std::min(count, 3);
    return {across * _tile.width() + (across - 1) * _gap,
            heightForWidth(across * (_tile.width() + _gap))};
}

QSize TileFlow::minimumSizeHint() const {
    return {_tile.width(), heightForWidth(_tile.width())};
}

void TileFlow::resizeEvent(QResizeEvent*) {
    const int across = perLine(width());
    const int count = int(_tiles.size());
    for (int i = 0; i < count; ++i) {
        const int line = i / across;
        const int inLine = std::min(across, count - line * across);
        const int lineWidth = inLine * _tile.width() + (inLine - 1) * _gap;
        int x = (width() - lineWidth) / 2 + (i % across) * (_tile.width() + _gap);
        // Right to left, the first tile stands at the right end of its line.
        if (isRightToLeft()) x = width() - x - _tile.width();
        _tiles[i]->move(x, line * (_tile.height() + _gap));
    }
}

WelcomeGiftsDialog::WelcomeGiftsDialog(const decode::CountMap& gifts, QWidget* parent)
    : DialogPanel(parent), _entries(welcomeEntries(gifts)), _flow(new TileFlow(kTile, kGap)) {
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
    for (const WelcomeEntry& entry : _entries) _flow->addTile(tile(entry));
    column->addSpacing(4);
    column->addWidget(_flow);
    column->addSpacing(6);
    _thanks = new GoldButton(tr2(u"Merci", u"شكرًا"));
    _thanks->setMainAction(true);
    _thanks->setFixedHeight(48);
    column->addWidget(_thanks);
    connect(_thanks, &QAbstractButton::clicked, this, [this] { Navigator::of(this).pop(); });
}

void WelcomeGiftsDialog::showEvent(QShowEvent* event) {
    DialogPanel::showEvent(event);
    if (!_entries.isEmpty() || _closing) return;
    // Nothing to show: the dialog closes itself once it has been drawn.
    _closing = true;
    QTimer::singleShot(0, this, [this] {
        if (StillShown(this)) Navigator::of(this).close(this);
    });
}

QCoro::Task<> showWelcomeGifts(Navigator& navigator, decode::CountMap gifts) {
    if (gifts.isEmpty()) co_return;
    OverlayStyle style;
    style.fill = &VorlenTheme::backgroundBottom;
    style.dismissible = false;
    co_await navigator.showDialog(new WelcomeGiftsDialog(gifts), style);
}

}  // namespace vorlen
