/*
 * Paints a fixed-height level row: the word and the number at the start, the experience still
 * needed at the far end, and a rounded progress bar under them. set stores the three values and
 * schedules a repaint. The height is fixed once in the constructor from sizeHint, 22 + 6 + 7 = 35,
 * because it never depends on the values.
 */
#include "app/ui/profile/level_block.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"

namespace vorlen {

namespace {

constexpr qreal kLine = 22;
constexpr qreal kGap = 6;

}  // namespace

LevelBlock::LevelBlock(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("profile.level"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

void LevelBlock::set(qint64 level, qint64 xpToNext, double progress) {
    _level = level;
    _xpToNext = xpToNext;
    _progress = progress;
    update();
}

double LevelBlock::fill(double progress) {
    // 1.3 gives a full bar and -0.1 an empty one.
    return std::clamp(progress, 0.0, 1.0);
}

QRectF LevelBlock::barRect() const {
    return {0, kLine + kGap, qreal(width()), qreal(kBar)};
}

QSize LevelBlock::sizeHint() const {
    return {280, int(kLine + kGap + kBar)};
}

void LevelBlock::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = isRightToLeft();
    const QRectF line(0, 0, width(), kLine);
    // The sides are chosen here, so the painter must not mirror them again.
    const Qt::Alignment start =
        (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute;
    const Qt::Alignment end =
        (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter | Qt::AlignAbsolute;

    const QString word = tr2(u"Niveau ", u"المستوى ");
    const QFont wordFont = Fonts::sans(12.5);
    // The number starts after the trimmed word plus 4, so the word's trailing space is replaced by
    // a fixed 4 pixel gap.
    const qreal wordWidth = QFontMetricsF(wordFont).horizontalAdvance(word.trimmed()) + 4;
    p.setLayoutDirection(layoutDirection());
    p.setFont(wordFont);
    p.setPen(theme.textSecondary);
    p.drawText(line, start, word);
    p.setFont(Fonts::sans(14, 800));
    p.setPen(theme.gold);
    // The number's box loses the word's width on the start side: the right edge in right-to-left
    // layout, the left edge otherwise.
    p.drawText(rtl ? line.adjusted(0, 0, -wordWidth, 0) : line.adjusted(wordWidth, 0, 0, 0), start,
               QString::number(_level));
    p.setFont(Fonts::sans(11.5));
    p.setPen(theme.textMuted);
    p.drawText(line, end,
               tr2(u"%1 XP avant le niveau suivant", u"%1 خبرة للتالي")
                   .arg(ltrIsolate(QString::number(_xpToNext))));

    const QRectF bar = barRect();
    p.setPen(Qt::NoPen);
    p.setBrush(theme.surfaceHigh);
    p.drawRoundedRect(bar, kBar / 2.0, kBar / 2.0);
    const qreal filled = bar.width() * fill(_progress);
    // Nothing to fill, so the gold part is skipped.
    if (filled <= 0) return;
    const QRectF done = rtl ? QRectF(bar.right() - filled, bar.top(), filled, bar.height())
                            : QRectF(bar.left(), bar.top(), filled, bar.height());
    p.setBrush(theme.gold);
    // The horizontal radius is capped at half the filled width: a 4 pixel fill gets radius 2
    // instead of 3.5, which would not fit.
    p.drawRoundedRect(done, std::min(kBar / 2.0, filled / 2), kBar / 2.0);
}

}  // namespace vorlen
