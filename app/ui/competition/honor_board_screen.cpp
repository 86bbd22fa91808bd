#include "app/ui/competition/honor_board_screen.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

#include "app/l10n/app_localizations.h"
#include "app/ui/competition/honor_board_section.h"
#include "app/ui/competition/honor_rows.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/page_column.h"
#include "app/ui/kit/panel.h"
#include "app/ui/kit/simple_top_bar.h"

namespace vorlen {

HonorBoardScreen::HonorBoardScreen(const AppScope& scope, HonorsBoard board, QWidget* parent)
    : Screen(scope, parent),
      _board(std::move(board)),
      _top(new SimpleTopBar),
      _list(new ListView),
      _empty(new Paragraph) {
    setObjectName(QStringLiteral("HonorBoardScreen"));
    auto* bar = new Panel;
    bar->setRadius(0);
    bar->setFill(&VorlenTheme::surface);
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(_top);
    _column = new QVBoxLayout(this);
    auto* column = _column;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    _list->setRefreshable(false);
    // The pieces of a category touch, so that they make one box.
    _list->setColumnMargins({16, 4, 16, 4}, 0);
    _listRow = centredRow(_list, 720);
    column->addLayout(_listRow, 1);
    // The empty board's words exist in Arabic only and are shown in Arabic in both languages.
    _empty->setText(QStringLiteral("لم يبدأ أحدٌ المنافسةَ هذا الأسبوع بعد.\nأوّلُ من يلعب يتصدّر."));
    _empty->setFont(Fonts::sans(14));
    _empty->setColor(&VorlenTheme::textSecondary);
    _empty->setLineHeight(1.5);
    _empty->setLayoutDirection(Qt::RightToLeft);
    _empty->setCentred(true);
    _empty->setObjectName(QStringLiteral("honor.empty"));
    column->addWidget(_empty, 1, Qt::AlignCenter);
}

void HonorBoardScreen::sync() {
    _top->setTitle(tr2(u"Tableau d'honneur", u"لوحة الشرف"));
    const QList<HonorCategoryBoard> live = liveCategories(_board);
    _list->setVisible(!live.isEmpty());
    _empty->setVisible(live.isEmpty());
    // The row of the hidden list would still take its share of the height.
    _column->setStretchFactor(_listRow, live.isEmpty() ? 0 : 1);
    // As wide as its longer line, so that the block, not a wider box, stands in the middle.
    const QFontMetricsF metrics(_empty->font());
    qreal longest = 0;
    for (const QString& line : _empty->text().split(u'\n'))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    _empty->setFixedWidth(qCeil(longest) + 2);
    _list->clear();
    // Each category is its head and a row per entry, made as they scroll into view.
    qsizetype items = 0;
    for (const HonorCategoryBoard& category : live) items += 1 + category.entries.size();
    _list->addItemsAsShown(items, [live, gold = theme().gold](qsizetype i) -> QWidget* {
        for (const HonorCategoryBoard& category : live) {
            const qsizetype entries = category.entries.size();
            if (i == 0) return honorCategoryHead(category);
            if (i <= entries)
                return honorEntry(category.entries[i - 1], category.unit, gold, i == entries);
            i -= 1 + entries;
        }
        return nullptr;
    });
    _list->widget()->layout()->activate();
}

void HonorBoardScreen::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), theme().background);
}

}  // namespace vorlen
