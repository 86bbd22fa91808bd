/*
 * Paints six statistic tiles in a two-column, three-row grid whose height follows its width, so
 * tiles keep a fixed aspect ratio. tileRect is the one layout rule used by painting and
 * height-for-width alike; in right-to-left layouts the columns swap.
 */
#include "app/ui/profile/stats_grid.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/surface.h"

namespace vorlen {

StatsGrid::StatsGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("profile.statsGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets layouts ask for the height at the actual width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatsGrid::setStats(const PlayerStatsView& stats) {
    _stats = stats;
    update();
}

QList<StatsGrid::Tile> StatsGrid::tiles() const {
    const auto n = [](qint64 value) { return QString::number(value); };
    return {{n(_stats.winRate) + u'%', tr2(u"Taux de victoire", u"نسبة الفوز")},
            {n(_stats.matches), tr2(u"Parties", u"المباريات")},
            {n(_stats.wins), tr2(u"Victoires", u"الفوز")},
            {n(_stats.losses), tr2(u"Défaites", u"الخسارة")},
            {n(_stats.bestStreak), tr2(u"Meilleure série", u"أفضل سلسلة")},
            {n(_stats.winStreak), tr2(u"Série en cours", u"السلسلة الحالية")}};
}

QRectF StatsGrid::tileRect(int index, int width) const {
    // Each tile takes half of the width left after one gap; its height follows from the ratio.
    const qreal w = (width - kGap) / 2;
    const qreal h = w / kRatio;
    // Even indices sit in the first column and odd ones in the second, two per row. For example,
    // index 3 is row 1, column 1, which becomes column 0 when right to left.
    int column = index % 2;
    if (isRightToLeft()) column = 1 - column;
    return {column * (w + kGap), (index / 2) * (h + kGap), w, h};
}

int StatsGrid::heightForWidth(int width) const {
    // Tile 5 is in the bottom row, so its bottom, rounded up, is the whole grid's height.
    return int(std::ceil(tileRect(5, width).bottom()));
}

QSize StatsGrid::sizeHint() const {
    // Hints the height at a 360 reference width.
    return {360, heightForWidth(360)};
}

void StatsGrid::resizeEvent(QResizeEvent* event) {
    // Scroll areas do not always ask for the height at a width: the minimum height follows it.
    setMinimumHeight(heightForWidth(width()));
    QWidget::resizeEvent(event);
}

void StatsGrid::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont valueFont = Fonts::sans(22, 800);
    const QFont labelFont = Fonts::sans(12);
    const qreal valueHeight = QFontMetricsF(valueFont).height();
    const qreal labelHeight = QFontMetricsF(labelFont).height();
    const QList<Tile> all = tiles();
    // Values and labels are centred as one block in each tile; values are drawn left to right so
    // digits and "%" keep their order.
    for (int i = 0; i < int(all.size()); ++i) {
        const QRectF tile =
            paintSurface(p, tileRect(i, width()), 14, theme.surface, theme.outline, 1);
        const qreal top = tile.center().y() - (valueHeight + labelHeight) / 2;
        p.setFont(valueFont);
        p.setPen(theme.textPrimary);
        p.setLayoutDirection(Qt::LeftToRight);
        p.drawText(QRectF(tile.left(), top, tile.width(), valueHeight), Qt::AlignCenter,
                   all[i].value);
        p.setLayoutDirection(layoutDirection());
        p.setFont(labelFont);
        p.setPen(theme.textSecondary);
        p.drawText(QRectF(tile.left(), top + valueHeight, tile.width(), labelHeight),
                   Qt::AlignCenter, all[i].label);
    }
}

}  // namespace vorlen
