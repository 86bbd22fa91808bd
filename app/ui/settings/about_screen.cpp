/*
 * Builds the about page: a round gold emblem above the product name and edition line, then cards
 * for the game, its developers and the version, and a closing line, all stacked in a secondary
 * page's list. The constructor only creates and arranges empty widgets and keeps pointers to them.
 * sync later fills every text in the language tr2 picks and asks the emblem to repaint.
 * AboutEmblem paints itself from the icon read at construction, or from a letter when there is
 * none.
 */
#include "app/ui/settings/about_screen.h"

#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/platform/package_info.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/secondary_page.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/settings/info_card.h"
#include "app/ui/splash/splash_screen.h"

namespace vorlen {

namespace {

// Blur and downward offset of the emblem's shadow; the emblem's fixed size and the circle's
// position are both derived from them.
constexpr qreal kShadowBlur = 16;
constexpr qreal kShadowDrop = 6;

// Adds a centred, wrapping label to the column and returns it, so sync can set its text later; the
// layout's widget becomes its parent.
PlainLabel* centredLine(QVBoxLayout* column, const QFont& font, ThemeColor color) {
    auto* line = new PlainLabel;
    line->setFont(font);
    line->setColor(color);
    line->setAlignment(Qt::AlignHCenter);
    line->setWordWrap(true);
    column->addWidget(line);
    return line;
}

}  // namespace

// With kSide 92 the fixed size is 92 + 2×16 = 124 wide and 92 + 16 + 6 = 114 high; the icon is
// read once here and reused on every repaint.
AboutEmblem::AboutEmblem(const QString& iconAsset, QWidget* parent)
    : QWidget(parent), _icon(AssetImages::read(iconAsset)) {
    setObjectName(QStringLiteral("about.emblem"));
    // Room for the shadow under the circle.
    setFixedSize(int(kSide + 2 * kShadowBlur), int(kSide + kShadowBlur + kShadowDrop));
}

QString AboutEmblem::initial() {
    return tr2(u"V", u"ف");
}

// In the 124×114 widget the circle spans x 16–108 and y 8–100, leaving 14 pixels below it for half
// the blur plus the 6-pixel drop.
QRectF AboutEmblem::circleRect() const {
    return {(width() - kSide) / 2, kShadowBlur / 2, kSide, kSide};
}

void AboutEmblem::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = circleRect();
    // The shadow is painted before the disc, so the gold covers it except where it spreads and
    // drops past the edge.
    paintShadow(painter, circle, kSide / 2, {theme.shadow, kShadowBlur, {0, kShadowDrop}, 0});
    QRadialGradient gold(circle.center(), kSide / 2);
    gold.setColorAt(0, theme.goldLight);
    gold.setColorAt(1, theme.goldDark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold);
    painter.drawEllipse(circle);
    // With no readable icon, the disc carries the language's initial in heavy type instead, and
    // painting ends there.
    if (_icon.isNull()) {
        painter.setPen(theme.onGold);
        painter.setFont(Fonts::sans(40, 900));
        painter.drawText(circle, Qt::AlignCenter, initial());
        return;
    }
    // The inset is (92 − 86) / 2 = 3, so the icon sits 3 pixels inside the disc and a thin gold
    // ring stays visible around it.
    const qreal inset = (kSide - kIconSide) / 2;
    const QRectF icon = circle.adjusted(inset, inset, -inset, -inset);
    QPainterPath round;
    round.addEllipse(icon);
    // The clip is set only after the disc is drawn, so it cuts just the icon image to a circle.
    painter.setClipPath(round);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(icon, _icon);
}

// Splits the build-time list on commas, drops empty pieces and trims the rest: "a, b,,c " gives "a
// / b / c".
QString developerNames() {
    const QString names =
        tr2(QStringLiteral(VORLEN_DEVELOPERS_FR), QStringLiteral(VORLEN_DEVELOPERS_AR));
    QStringList parts = names.split(u',', Qt::SkipEmptyParts);
    for (QString& part : parts) part = part.trimmed();
    return parts.join(QStringLiteral(" / "));
}

AboutScreen::AboutScreen(const AppScope& scope, QWidget* parent, const QString& iconAsset)
    : Screen(scope, parent),
      _page(new SecondaryPage),
      _emblem(new AboutEmblem(iconAsset)),
      _game(new InfoCard(Icon::menuBook, InfoCard::Shape::HeadingRow)),
      _developers(new InfoCard(Icon::person, InfoCard::Shape::HeadingRow)),
      _version(new InfoCard(Icon::verified, InfoCard::Shape::HeadingRow)) {
    setObjectName(QStringLiteral("about"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(_page);
    ListView* list = _page->list();

    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(4);
    column->addWidget(_emblem, 0, Qt::AlignHCenter);
    _name = centredLine(column, Fonts::sans(26, 900), &VorlenTheme::textPrimary);
    _name->setObjectName(QStringLiteral("about.name"));
    _edition = centredLine(column, Fonts::sans(14, 600), &VorlenTheme::gold);
    list->addItem(header);

    // This card's body lists names, so it is set bolder and in the primary colour instead of the
    // card's default body font.
    _developers->body()->setFont(Fonts::sans(14.5, 800));
    _developers->body()->setColor(&VorlenTheme::textPrimary);
    list->addItem(_game);
    list->addItem(_developers);
    list->addItem(_version);

    auto* closing = new QWidget;
    auto* closingColumn = new QVBoxLayout(closing);
    closingColumn->setContentsMargins(0, 10, 0, 8);
    _closing = centredLine(closingColumn, Fonts::sans(13.5), &VorlenTheme::textMuted);
    _closing->setObjectName(QStringLiteral("about.closing"));
    list->addItem(closing);
}

// Rewrites every text through tr2, so a later call shows the page in the language current at that
// time; the emblem repaints because its fallback letter depends on the language too.
void AboutScreen::sync() {
    _page->topBar()->setTitle(tr2(u"À propos", u"حول اللعبة"));
    _name->setText(SplashScreen::productName());
    _edition->setText(tr2(u"Édition mauritanienne", u"النسخة الموريتانية"));
    _emblem->update();
    _game->setTitle(tr2(u"À propos du jeu", u"عن اللعبة"));
    _game->body()->setText(
        tr2(u"La vorlen telle qu'on la joue en Mauritanie : quatre joueurs, deux équipes, un "
            u"contrat en un seul tour, et la Coinche réservée à l'adversaire à son tour. Toutes "
            u"les règles sont dans « Comment jouer ».",
            u"فورلن كما تُلعب في موريتانيا: أربعة لاعبين، فريقان، وضمانةٌ بدورةٍ واحدة، والأكوينس "
            u"للخصم في دوره. قواعدُها كاملةً في «كيف تلعب»."));
    _developers->setTitle(tr2(u"Développement", u"برمجة وتطوير"));
    _developers->body()->setText(developerNames());
    _version->setTitle(tr2(u"Version de l'application", u"إصدار التطبيق"));
    // Without package information the card shows an ellipsis; ltrIsolate keeps the version's
    // characters in left-to-right order inside Arabic text.
    const QString version = scope().package ? scope().package->text() : QStringLiteral("…");
    _version->body()->setText(ltrIsolate(version));
    _closing->setText(
        tr2(u"Faite avec passion pour le jeu de chez nous 🃏", u"صُنعت بشغفٍ للعبة أهلها 🃏"));
}

void openAbout(Navigator& navigator, const AppScope& scope) {
    navigator.push(new AboutScreen(scope));
}

}  // namespace vorlen
