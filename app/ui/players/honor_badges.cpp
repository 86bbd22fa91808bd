/*
 * Draws honour badges: a gold capsule holding a category title's emoji and optionally its text,
 * the title split at its first space. Sizes come from the measured emoji and text, each capped in
 * multiples of the badge size, and painting goes through drawBadgeCached under a key of title,
 * size, title flag and theme name. The single-badge widget shows one spec; AllHonorBadges lays out
 * all of a player's honours in centred lines that wrap to the width and mirror in right-to-left.
 */
#include "app/ui/players/honor_badges.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/paint/piece_paint.h"

namespace vorlen {

namespace {
constexpr double kSpacing = 6;
// A title is bounded by its length only: the badge takes what a real one needs (in badge sizes)
// and cuts the rest with an ellipsis, so that an unbroken title cannot widen its column.
constexpr double kBadgeMostEmojiSizes = 2;
constexpr double kBadgeMostTitleSizes = 11;

// Caps the emoji's width at twice the badge size, 24 for size 12; spec.categoryTitle must be set,
// which sizeOf and paint check through visible().
double badgeEmojiWidth(const HonorBadgeSpec& spec) {
    return std::min(
        PiecePaint::textWidth(Fonts::emoji(spec.size), HonorBadge::emojiOf(*spec.categoryTitle)),
        kBadgeMostEmojiSizes * spec.size);
}

// The text is measured at 0.82 of the badge size and capped at 11 sizes: 143 for a badge of 13.
double badgeTitleWidth(const HonorBadgeSpec& spec) {
    return std::min(PiecePaint::textWidth(Fonts::sans(0.82 * spec.size, 800),
                                          HonorBadge::textOf(*spec.categoryTitle)),
                    kBadgeMostTitleSizes * spec.size);
}

// The badge drawn straight to the painter; HonorBadge::paint goes through the cache.
void paintBadge(QPainter& p, QPointF topLeft, const HonorBadgeSpec& spec,
                const VorlenTheme& theme) {
    const double s = spec.size;
    const QRectF box(topLeft, HonorBadge::sizeOf(spec));
    const double radius = box.height() / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow uses the theme's gold at 45% opacity, scaled with the badge size.
    QColor glow = theme.gold;
    glow.setAlphaF(0.45f);
    paintShadow(p, box, radius, {glow, 0.5 * s, {}});
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, theme.gold);
    gradient.setColorAt(1, theme.goldLight);
    p.fillPath(roundedRect(box, radius), gradient);

    const QString emoji = HonorBadge::emojiOf(*spec.categoryTitle);
    const QFont emojiFont = Fonts::emoji(s);
    // Padding matches sizeOf: half a size on each side with a title, 0.28 without, so the content
    // fills the box exactly.
    const double padX = (spec.showTitle ? 0.5 : 0.28) * s;
    const double emojiShown = badgeEmojiWidth(spec);
    const bool rtl = p.layoutDirection() == Qt::RightToLeft;
    const QRectF inner = box.adjusted(padX, 0.2 * s, -padX, -0.2 * s);
    // In right-to-left the emoji sits at the right end of the inner box and the text to its left;
    // otherwise the reverse.
    const QRectF emojiBox =
        rtl ? QRectF(inner.right() - emojiShown, inner.top(), emojiShown, inner.height())
            : QRectF(inner.left(), inner.top(), emojiShown, inner.height());
    // The box widens by a pixel on each side so a glyph measured right at the box width is not
    // cut.
    PiecePaint::drawLine(p, emojiBox.adjusted(-1, 0, 1, 0), emoji, emojiFont, Qt::black);
    if (spec.showTitle) {
        // The text takes the inner box minus the emoji and a gap of 0.3 size, the same gap sizeOf
        // adds.
        const QRectF rest = rtl ? inner.adjusted(0, 0, -(emojiShown + 0.3 * s), 0)
                                : inner.adjusted(emojiShown + 0.3 * s, 0, 0, 0);
        PiecePaint::drawLine(p, rest.adjusted(-1, 0, 1, 0), HonorBadge::textOf(*spec.categoryTitle),
                             Fonts::sans(0.82 * s, 800), theme.onGold);
    }
    p.restore();
}
}  // namespace

// The part before the first space: "X Best attack" gives "X". With no space, this and textOf both
// return the whole title.
QString HonorBadge::emojiOf(const QString& title) {
    const qsizetype blank = title.indexOf(u' ');
    return blank < 0 ? title : title.left(blank);
}

QString HonorBadge::textOf(const QString& title) {
    const qsizetype blank = title.indexOf(u' ');
    return blank < 0 ? title : title.mid(blank + 1);
}

// A missing title, or one starting with a space and so with an empty emoji part, draws no badge
// and takes no room.
bool HonorBadge::visible(const HonorBadgeSpec& spec) {
    return spec.categoryTitle && !emojiOf(*spec.categoryTitle).isEmpty();
}

QSizeF HonorBadge::sizeOf(const HonorBadgeSpec& spec) {
    if (!visible(spec)) return {};
    const double s = spec.size;
    double width = badgeEmojiWidth(spec);
    double line = PiecePaint::lineHeight(Fonts::emoji(s));
    if (spec.showTitle) {
        width += 0.3 * s + badgeTitleWidth(spec);
        line = std::max(line, PiecePaint::lineHeight(Fonts::sans(0.82 * s, 800)));
    }
    // Content plus padding on both sides, by the taller line plus 0.2 size above and below: for
    // size 12 without title, an emoji 14 wide with a line of 16 gives 20.72 by 20.8.
    return {width + 2 * (spec.showTitle ? 0.5 : 0.28) * s, line + 2 * 0.2 * s};
}

void HonorBadge::paint(QPainter& p, QPointF topLeft, const HonorBadgeSpec& spec,
                       const VorlenTheme& theme) {
    if (!visible(spec)) return;
    // The parts are joined with the 0x1F separator, so two different specs only share a key if a
    // title itself contains that character.
    const QString key =
        QStringList{QStringLiteral("honor"), *spec.categoryTitle, QString::number(spec.size),
                    QString::number(spec.showTitle), theme.name}
            .join(QChar(0x1F));
    drawBadgeCached(p, QRectF(topLeft, sizeOf(spec)), spec.size, key,
                    [&](QPainter& layer) { paintBadge(layer, topLeft, spec, theme); });
}

HonorBadgeWidget::HonorBadgeWidget(HonorBadgeSpec spec, QWidget* parent)
    : BadgeWidget(parent), _spec(std::move(spec)) {
    fitBadge();
}

void HonorBadgeWidget::paintBadge(QPainter& p, const VorlenTheme& theme) const {
    HonorBadge::paint(p, {0, 0}, _spec, theme);
}

QString HonorBadgeWidget::tooltipText() const {
    // Without a visible badge the tooltip is empty.
    return HonorBadge::visible(_spec) ? *_spec.categoryTitle : QString();
}

HonorBadgeSpec playerHonorBadge(const HonorBoardSource* board, const QString& playerId) {
    // Size 12 without the text; with no board, no player id or no honours the title stays empty
    // and the badge is not visible.
    HonorBadgeSpec spec{std::nullopt, 12, false};
    if (!board || playerId.isEmpty()) return spec;
    const QStringList ids = board->honorIdsOf(playerId);
    // Only the first honour id is shown; an id without a category leaves the title empty.
    if (!ids.isEmpty()) spec.categoryTitle = board->categoryTitle(ids.first());
    return spec;
}

AllHonorBadges::AllHonorBadges(const HonorBoardSource* board, const QString& playerId,
                               QWidget* parent)
    : QWidget(parent) {
    // Each honour becomes a size-13 badge with its text; ids without a category are kept but take
    // no room, since sizeOf gives them an empty size.
    if (board && !playerId.isEmpty()) {
        for (const QString& id : board->honorIdsOf(playerId)) {
            _badges.push_back({board->categoryTitle(id), 13, true});
        }
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height depends on width because the badges wrap into lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Returns one rect per badge in left-to-right coordinates, invisible ones left empty at the
// origin; a badge wider than the width still gets a line of its own.
std::vector<QRectF> AllHonorBadges::place(double width) const {
    // Lines filled in order, each centred; empty badges take no room.
    std::vector<QRectF> rects(_badges.size());
    std::vector<std::size_t> line;
    double y = 0, lineWidth = 0, lineHeight = 0;
    const auto flush = [&] {
        double x = (width - lineWidth) / 2;
        for (std::size_t i : line) {
            rects[i].moveTopLeft({x, y + (lineHeight - rects[i].height()) / 2});
            x += rects[i].width() + kSpacing;
        }
        // The spacing added after the last line never counts, since heights are read from the
        // rects' bottoms.
        if (!line.empty()) y += lineHeight + kSpacing;
        line.clear();
        lineWidth = lineHeight = 0;
    };
    for (std::size_t i = 0; i < _badges.size(); ++i) {
        const QSizeF size = HonorBadge::sizeOf(_badges[i]);
        if (size.isEmpty()) continue;
        rects[i].setSize(size);
        const double needed = line.empty() ? size.width() : lineWidth + kSpacing + size.width();
        // A badge that would pass the width closes the current line first and starts the next one.
        if (!line.empty() && needed > width) flush();
        lineWidth = line.empty() ? size.width() : lineWidth + kSpacing + size.width();
        lineHeight = std::max(lineHeight, size.height());
        line.push_back(i);
    }
    flush();
    return rects;
}

int AllHonorBadges::heightForWidth(int width) const {
    double bottom = 0;
    // Empty rects sit at the origin with a bottom of 0, so no visible badge gives a height of 0.
    for (const QRectF& r : place(width)) bottom = std::max(bottom, r.bottom());
    return static_cast<int>(std::ceil(bottom));
}

QSize AllHonorBadges::sizeHint() const {
    // 300 is a nominal width; layouts ask heightForWidth for the real one.
    return {300, heightForWidth(300)};
}

void AllHonorBadges::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setLayoutDirection(layoutDirection());
    const auto rects = place(width());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (std::size_t i = 0; i < _badges.size(); ++i) {
        // Lines fill from the reading start: the right in right-to-left.
        const QPointF at =
            rtl ? QPointF(width() - rects[i].right(), rects[i].top()) : rects[i].topLeft();
        HonorBadge::paint(p, at, _badges[i], VorlenTheme::of(this));
    }
}

}  // namespace vorlen
