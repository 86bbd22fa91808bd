/*
 * Lays out, paints and describes the rank pill. partsOf measures the emoji and the optional title
 * (the measures are kept in the window's caches), sizeOf adds them up, and paint builds a key from
 * every input and draws through drawBadgeCached, which calls paintBadge only when it needs to
 * draw. paintBadge fills the pill with the tier's gradient and glow, or with a neutral translucent
 * surface, then places the emoji and title in the painter's direction. RankBadgeWidget refits
 * itself on each setSpec and takes its tooltip from RankBadge::tooltip.
 */
#include "app/ui/players/rank_badge.h"

#include <QHash>
#include <QPainter>
#include <QStringList>

#include <cmath>
#include <functional>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/surface.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/paint/piece_paint.h"

namespace vorlen {

namespace {

// The layout of one badge. Widths and the gap stay 0 for a part that is not shown.
struct Parts {
    QString emoji;
    QString title;
    double emojiWidth = 0;
    double titleWidth = 0;
    double gap = 0;
    double padX = 0;
    double padY = 0;
    double height = 0;
};

// Measuring emoji text is slow and seats draw their badges every frame: widths and line heights
// are kept in the window's pictures (a handful of tiers and sizes in a run).
double measured(const QString& key, const std::function<double()>& measure) {
    // Without caches in use, every measure is taken afresh.
    PictureCaches* caches = PictureCaches::inUse();
    if (!caches) return measure();
    QHash<QString, double>& known = caches->measures;
    if (const auto it = known.constFind(key); it != known.cend()) return *it;
    // A full cache is cleared entirely rather than evicting entries one by one.
    if (known.size() >= PictureCaches::kMaxMeasures) known.clear();
    return known.insert(key, measure()).value();
}

double widthOf(const QFont& font, const QString& text) {
    // The "w|" and "h|" prefixes keep widths and line heights apart in the same map, keyed by the
    // font's key.
    return measured(QStringLiteral("w|%1|%2").arg(font.key(), text),
                    [&] { return PiecePaint::textWidth(font, text); });
}

double lineHeightOf(const QFont& font) {
    return measured(QStringLiteral("h|%1").arg(font.key()),
                    [&] { return PiecePaint::lineHeight(font); });
}

Parts partsOf(const RankBadgeSpec& spec) {
    Parts parts;
    const double s = spec.size;
    // spec.rank must be set. Both callers check visible() first.
    parts.emoji = spec.rank->emoji;
    parts.title = spec.showLabel ? spec.rank->title : QString();
    const QFont emojiFont = Fonts::emoji(s);
    const QFont titleFont = Fonts::sans(0.92 * s, 800);
    if (!parts.emoji.isEmpty()) parts.emojiWidth = widthOf(emojiFont, parts.emoji);
    if (spec.showLabel) {
        parts.titleWidth = widthOf(titleFont, parts.title);
        // The gap appears only when both the emoji and the title are shown.
        if (!parts.emoji.isEmpty()) parts.gap = 0.3 * s;
    }
    // At size 13 with a label, padX is 7.15 and padY is 2.86. With an emoji 16 wide and a title 40
    // wide, the width is 16 + 3.9 + 40 + 14.3 = 74.2.
    parts.padX = (spec.showLabel ? 0.55 : 0.32) * s;
    parts.padY = 0.22 * s;
    double line = parts.emoji.isEmpty() ? 0 : lineHeightOf(emojiFont);
    if (spec.showLabel) line = std::max(line, lineHeightOf(titleFont));
    parts.height = line + 2 * parts.padY;
    return parts;
}

// The badge drawn straight to the painter; RankBadge::paint goes through the cache.
void paintBadge(QPainter& p, QPointF topLeft, const RankBadgeSpec& spec, const VorlenTheme& theme) {
    const Parts parts = partsOf(spec);
    const QRectF box(topLeft, RankBadge::sizeOf(spec));
    // A radius of half the height gives the pill fully rounded ends.
    const double radius = box.height() / 2;
    // Unplaced ranks and tier words without colours both take the neutral style below.
    const auto colors =
        spec.rank->placed ? RankBadge::tierColors(spec.rank->tier, theme) : std::nullopt;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (colors) {
        QColor glow = colors->first;
        glow.setAlphaF(0.35f);
        // The glow reaches 0.5 × size past the pill. RankBadge::paint leaves a margin of size
        // around the box for it.
        paintShadow(p, box, radius, {glow, 0.5 * spec.size, {}});
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, colors->first);
        gradient.setColorAt(1, colors->second);
        p.fillPath(roundedRect(box, radius), gradient);
    } else {
        paintSurface(p, box, radius, QColor(255, 255, 255, 15), QColor(255, 255, 255, 61), 1);
    }
    // The row reads emoji then title in the reading direction of the painter.
    const bool rtl = p.layoutDirection() == Qt::RightToLeft;
    const double inner = box.height() - 2 * parts.padY;
    QRectF emoji(0, box.top() + parts.padY, parts.emojiWidth, inner);
    QRectF title(0, box.top() + parts.padY, parts.titleWidth, inner);
    // In right-to-left, the emoji is placed against the right padding and the title ends one gap
    // to its left. In left-to-right, the order is mirrored.
    if (rtl) {
        emoji.moveRight(box.right() - parts.padX);
        title.moveRight(emoji.left() - parts.gap);
    } else {
        emoji.moveLeft(box.left() + parts.padX);
        title.moveLeft(emoji.right() + parts.gap);
    }
    if (!parts.emoji.isEmpty()) {
        // The box is widened by 1 px on each side so the glyph edges are not clipped.
        PiecePaint::drawLine(p, emoji.adjusted(-1, 0, 1, 0), parts.emoji, Fonts::emoji(spec.size),
                             Qt::white);
    }
    if (spec.showLabel) {
        PiecePaint::drawLine(p, title.adjusted(-1, 0, 1, 0), parts.title,
                             Fonts::sans(0.92 * spec.size, 800), Qt::white);
    }
    p.restore();
}

}  // namespace

std::optional<std::pair<QColor, QColor>> RankBadge::tierColors(const QString& tier,
                                                               const VorlenTheme& theme) {
    if (tier == u"beginner") return std::pair{QColor(0xFF3E8E5A), QColor(0xFF6FBF8B)};
    if (tier == u"player") return std::pair{QColor(0xFF3A6EA5), QColor(0xFF6FA8DC)};
    if (tier == u"skilled") return std::pair{QColor(0xFF6A4FA3), QColor(0xFF9B7FD4)};
    if (tier == u"pro") return std::pair{QColor(0xFFA8792B), QColor(0xFFD9AE5A)};
    if (tier == u"elite") return std::pair{QColor(0xFF1F8A93), QColor(0xFF4FD1C5)};
    // Legend follows the palette's gold, so its colours change with the theme; theme.name in the
    // cache key keeps the pictures apart.
    if (tier == u"legend") return std::pair{theme.gold, theme.goldLight};
    return std::nullopt;
}

bool RankBadge::visible(const RankBadgeSpec& spec) {
    return spec.rank && (spec.rank->placed || spec.showWhenUnplaced);
}

QSizeF RankBadge::sizeOf(const RankBadgeSpec& spec) {
    if (!visible(spec)) return {};
    const Parts parts = partsOf(spec);
    return {parts.emojiWidth + parts.gap + parts.titleWidth + 2 * parts.padX, parts.height};
}

void RankBadge::paint(QPainter& p, QPointF topLeft, const RankBadgeSpec& spec,
                      const VorlenTheme& theme) {
    if (!visible(spec)) return;
    const PlayerRankView& rank = *spec.rank;
    // The key holds every value the drawing reads, joined with the 0x1F control character, so the
    // text of one field cannot run into the next.
    const QString key = QStringList{QStringLiteral("rank"),
                                    rank.tier,
                                    rank.title,
                                    rank.emoji,
                                    QString::number(rank.placed),
                                    QString::number(spec.size),
                                    QString::number(spec.showLabel),
                                    theme.name}
                            .join(QChar(0x1F));
    drawBadgeCached(p, QRectF(topLeft, sizeOf(spec)), spec.size, key,
                    [&](QPainter& layer) { paintBadge(layer, topLeft, spec, theme); });
}

QString RankBadge::tooltip(const RankBadgeSpec& spec, const AppLocalizations& l10n) {
    if (!visible(spec)) return {};
    const PlayerRankView& rank = *spec.rank;
    // An unplaced rank tells how many ranked games are still needed.
    if (!rank.placed) {
        return tr2(l10n, u"Encore %1 parties classées avant d'être classé",
                   u"تبقّت %1 مباراةً مصنَّفةً للتصنيف")
            .arg(rank.remaining);
    }
    // Without a next title, the tooltip is the title alone.
    if (rank.nextTitle.isEmpty()) return rank.title;
    return tr2(l10n, u"%1 · prochain : %2", u"%1 · التالية: %2")
        .arg(isolate(rank.title), isolate(rank.nextTitle));
}

RankBadgeWidget::RankBadgeWidget(RankBadgeSpec spec, QWidget* parent) : BadgeWidget(parent) {
    setSpec(std::move(spec));
}

void RankBadgeWidget::setSpec(RankBadgeSpec spec) {
    _spec = std::move(spec);
    // fitBadge resizes the widget to the new badge size and repaints it; an invisible badge
    // becomes 0×0.
    fitBadge();
}

void RankBadgeWidget::paintBadge(QPainter& p, const VorlenTheme& theme) const {
    // The widget is exactly the badge's size, so the badge is painted at its origin.
    RankBadge::paint(p, {0, 0}, _spec, theme);
}

QString RankBadgeWidget::tooltipText() const {
    return RankBadge::tooltip(_spec, AppText::current());
}

}  // namespace vorlen
