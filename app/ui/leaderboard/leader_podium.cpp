/*
 * Paints up to three podium columns entirely by hand. column() puts each place in one of three
 * equal slots, first in the middle, mirrored when right to left, and disc() and pedestal() cut the
 * top and bottom of that column. sizeHint() adds the shadow room, disc, text block, tallest
 * pedestal and bottom margin, and the constructor fixes the height to it, so every column stands
 * on the line height() - kBelow. paintEvent walks the entries in place order and draws each one's
 * disc, position, name, rating and pedestal from those rectangles.
 */
#include "app/ui/leaderboard/leader_podium.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

namespace {

// At the sizeHint height the first place's column, the tallest, starts its disc exactly 12 below
// the top, which leaves this room for the shadow.
constexpr qreal kShadowRoom = 12;  // the medal's shadow above the disc
constexpr qreal kPedestalRadius = 14;
const QColor kMedalInk(0x1A, 0x1A, 0x1A);

QFont nameFont() {
    return Fonts::sans(13, 700);
}

QFont ratingFont() {
    return Fonts::sans(12, 700);
}

}  // namespace

LeaderPodium::LeaderPodium(const QList<LeaderEntry>& entries, QWidget* parent)
    : QWidget(parent), _entries(entries.mid(0, 3)) {
    setObjectName(QStringLiteral("leaderboard.podium"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Columns are measured up from the bottom, so fixing the height to the hint keeps the first
    // disc at its shadow room from the top.
    setFixedHeight(sizeHint().height());
}

QString LeaderPodium::nameOf(const LeaderEntry& entry) {
    return entry.displayName.isEmpty() ? tr2(u"Joueur", u"لاعب") : entry.displayName;
}

// Rounded up so the text always fits: for example 6 + 17.4 + 15.2 + 6 = 44.6 gives 45.
int LeaderPodium::textBlock() const {
    // 6 above the name, the name, the rating, 6 above the pedestal.
    return int(std::ceil(6 + QFontMetricsF(nameFont()).height() +
                         QFontMetricsF(ratingFont()).height() + 6));
}

QSize LeaderPodium::sizeHint() const {
    // Only the height is binding; 320 is a preferred width, and the Preferred policy lets the
    // podium take the list's width.
    return {320, int(kShadowRoom) + kDisc + textBlock() + kPlaces[0].pedestal + kBelow};
}

QRectF LeaderPodium::column(int place) const {
    // Three columns share what the two gaps leave: at width 320, (320 - 16) / 3 ≈ 101.3 each.
    const qreal width = (this->width() - 2.0 * kGap) / 3;
    // From the start side: second, first, third.
    static constexpr int kSlotOf[3] = {1, 0, 2};
    int slot = kSlotOf[place];
    // Mirroring the slot puts the second place at the right in a right-to-left layout: slot 2
    // starts at 2 × (101.3 + 8) ≈ 218.7.
    if (isRightToLeft()) slot = 2 - slot;
    const qreal bottom = height() - kBelow;
    // A shorter pedestal lowers the whole column: the third place's disc sits 48 below the first's
    // (140 - 92).
    const qreal top = bottom - kPlaces[place].pedestal - textBlock() - kDisc;
    return {slot * (width + kGap), top, width, bottom - top};
}

QRectF LeaderPodium::disc(int place) const {
    const QRectF c = column(place);
    return {c.center().x() - kDisc / 2.0, c.top(), kDisc, kDisc};
}

QRectF LeaderPodium::pedestal(int place) const {
    const QRectF c = column(place);
    return {c.left(), c.bottom() - kPlaces[place].pedestal, c.width(),
            qreal(kPlaces[place].pedestal)};
}

void LeaderPodium::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int place = 0; place < int(_entries.size()); ++place) {
        const LeaderEntry& entry = _entries[place];
        const QColor medal = kPlaces[place].medal;
        const QRectF d = disc(place);
        // The shadow gets the disc's half-width as its corner radius, so it follows the circle.
        paintShadow(p, d, kDisc / 2.0, {withOpacity(medal, 0.5), 12, {0, 0}, 0});
        QLinearGradient fill(d.topLeft(), d.topRight());
        fill.setColorAt(0, medal);
        fill.setColorAt(1, withOpacity(medal, 0.7));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(d);
        p.setPen(kMedalInk);
        p.setFont(Fonts::sans(16, 900));
        p.drawText(d, Qt::AlignCenter, QString::number(entry.position));

        const QRectF c = column(place);
        // The 6 below the disc is the first 6 counted in textBlock().
        qreal y = d.bottom() + 6;
        // A name takes the direction of its own letters, so its ellipsis falls at its end.
        p.setLayoutDirection(Qt::LayoutDirectionAuto);
        p.setFont(nameFont());
        p.setPen(theme.textPrimary);
        const qreal nameHeight = QFontMetricsF(nameFont()).height();
        const QString name =
            QFontMetricsF(nameFont()).elidedText(nameOf(entry), Qt::ElideRight, c.width() - 4);
        p.drawText(QRectF(c.left(), y, c.width(), nameHeight), Qt::AlignHCenter | Qt::AlignTop,
                   name);
        y += nameHeight;
        p.setFont(ratingFont());
        p.setPen(theme.gold);
        // The rating's digits keep their order in an Arabic layout.
        p.setLayoutDirection(Qt::LeftToRight);
        p.drawText(QRectF(c.left(), y, c.width(), QFontMetricsF(ratingFont()).height()),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(entry.rating));

        // The half-pixel inset puts the 1-wide outline on pixel centres; the bottom is not inset,
        // so the block reaches the column's bottom edge.
        const QRectF block = pedestal(place).adjusted(0.5, 0.5, -0.5, 0);
        QLinearGradient stone(block.topLeft(), block.bottomLeft());
        stone.setColorAt(0, theme.surfaceHigh);
        stone.setColorAt(1, theme.surface);
        p.setBrush(stone);
        p.setPen(QPen(theme.outline, 1));
        p.drawPath(topRoundedRect(block, kPedestalRadius));
    }
}

}  // namespace vorlen
