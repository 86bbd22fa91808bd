/*
 * Shows the week's honour board as a framed card. setBoard stores the board and calls rebuild,
 * which discards the previous content widget and builds a new one from the categories that have
 * entries: the first becomes the champion panel and the rest go into an HonorStrip. Language and
 * layout-direction changes also call rebuild, so the texts and the strip's mirrored tile positions
 * follow them. The section hides itself whenever no category has entries. paintEvent draws the
 * gold-tinted rounded frame behind whatever content is current.
 */
#include "app/ui/competition/honor_board_section.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/competition/honor_board_screen.h"
#include "app/ui/competition/honor_rows.h"
#include "app/ui/competition/honor_strip.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/scope.h"
#include "app/ui/kit/surface.h"

namespace vorlen {

namespace {
// Shared by the shadow and the surface in paintEvent so that their corners match.
constexpr qreal kRadius = 18;
constexpr int kStripHeight = 106;
}  // namespace

// Keeps the board's order and drops only the categories whose entries list is empty, so an
// all-empty board gives an empty list; the first element is what rebuild shows as the champion.
QList<HonorCategoryBoard> liveCategories(const HonorsBoard& board) {
    QList<HonorCategoryBoard> live;
    for (const HonorCategoryBoard& category : board.categories)
        if (!category.entries.isEmpty()) live.append(category);
    return live;
}

// Starts hidden with an empty, zero-margin column, so the section takes no space until setBoard
// finds a category with entries; rebuild later adds its content through layout(), which is this
// column.
HonorBoardSection::HonorBoardSection(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("honor.section"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    hide();
}

void HonorBoardSection::setBoard(const HonorsBoard& board) {
    // Rebuilds even when the new board equals the old one.
    _board = board;
    rebuild();
}

void HonorBoardSection::changeEvent(QEvent* event) {
    // Texts are chosen by tr2 when the content is built and tile positions depend on direction, so
    // both events need a fresh build; the event is still passed on to QWidget.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange)
        rebuild();
    QWidget::changeEvent(event);
}

void HonorBoardSection::rebuild() {
    const QList<HonorCategoryBoard> live = liveCategories(_board);
    if (_content) {
        // Hiding takes the old content out of the layout's space right away, while deleteLater
        // leaves its destruction to the event loop instead of this call.
        _content->hide();
        _content->deleteLater();
        _content = nullptr;
    }
    // With no live category the whole section, frame included, is hidden and nothing new is built.
    setVisible(!live.isEmpty());
    if (live.isEmpty()) return;
    // The gold is read from the theme once, here, and handed to honorChampion as a plain colour.
    const QColor gold = VorlenTheme::of(this).gold;

    _content = new QWidget;
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(16, 12, 16, 14);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* medal = new PlainLabel(QStringLiteral("🏅"));
    medal->setFont(Fonts::emoji(18));
    head->addWidget(medal);
    auto* title =
        new PlainLabel(tr2(u"Tableau d'honneur — cette semaine", u"لوحة الشرف — هذا الأسبوع"));
    title->setFont(Fonts::sans(15.5, 900));
    title->setWordWrap(true);
    head->addWidget(title, 1);
    auto* all = new TextButton(tr2(u"Tout voir", u"الكلّ"));
    all->setObjectName(QStringLiteral("honor.all"));
    all->setColor(&VorlenTheme::goldLight);
    all->setFont(Fonts::sans(14, 700));
    // The click handler captures a copy of the board, so the full screen opens with the board this
    // content was built from.
    const HonorsBoard board = _board;
    connect(all, &QAbstractButton::clicked, this, [this, board] {
        Navigator::of(this).push(new HonorBoardScreen(AppScope::of(this), board));
    });
    head->addWidget(all);
    column->addLayout(head);
    // live is known to be non-empty here, so first() has an element.
    column->addWidget(honorChampion(live.first(), gold));

    // Only the categories after the champion go into the strip. For example, four live categories
    // give a champion and a strip of three tiles, and a single live category gives no strip at
    // all.
    if (live.size() > 1) {
        auto* strip = new HonorStrip(live.mid(1));
        strip->setFixedHeight(kStripHeight);
        column->addWidget(strip);
    }
    auto* note = new Paragraph;
    note->setText(
        tr2(u"Le premier de chaque catégorie porte son titre toute la semaine suivante — "
            u"visible par tous ses partenaires de table.",
            u"الأوّلُ في كلّ فئةٍ يحمل لقبَها طوال الأسبوع القادم — يراه كلُّ من يجلس معه."));
    note->setFont(Fonts::sans(11.5));
    note->setColor(&VorlenTheme::textMuted);
    note->setLineHeight(1.35);
    column->addWidget(note);
    // The previous content, still waiting for deletion, is already hidden, so only this widget is
    // laid out.
    layout()->addWidget(_content);
}

// The half-pixel inset puts the shadow box on pixel centres. The gradient runs top to bottom from
// surfaceHigh to surface, under a 1 px gold outline at 45 % opacity.
void HonorBoardSection::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintShadow(painter, box, kRadius, {withOpacity(theme.gold, 0.10), 10, {0, 0}});
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, theme.surfaceHigh);
    fill.setColorAt(1, theme.surface);
    paintSurface(painter, rect(), kRadius, fill, withOpacity(theme.gold, 0.45), 1);
}

}  // namespace vorlen
