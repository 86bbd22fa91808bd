/*
 * Paints a player's rank block as one widget: a badge and the rating on a top row, a gold progress
 * bar under it, and a caption line below the bar. The constructor keeps the rank view and the
 * rating, and paintEvent reads both on every repaint. sizeHint and paintEvent derive the top row's
 * height from the same badge settings and rating font, and use the same 8 and 6 pixel gaps, so the
 * measured and painted heights agree. caption and fill are static, so they can be computed without
 * a widget, and paintEvent calls both.
 */
#include "app/ui/players/rank_progress.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/core/saturating.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/paint/piece_paint.h"
#include "app/ui/players/rank_badge.h"

namespace vorlen {

namespace {

// The badge settings shared by sizeHint and paintEvent; changing them here changes both the
// measured and the painted height.
RankBadgeSpec badgeOf(const PlayerRankView& rank) {
    return {rank, 13, true, true};
}

constexpr double kBarHeight = 7;

}  // namespace

RankProgress::RankProgress(PlayerRankView rank, qint64 rating, QWidget* parent)
    : QWidget(parent), _rank(std::move(rank)), _rating(rating) {}

QString RankProgress::caption(const PlayerRankView& rank, qint64 rating,
                              const AppLocalizations& l10n) {
    // An unplaced rank shows only the count of ranked games still to play, ignoring nextAt and the
    // rating.
    if (!rank.placed) {
        return tr2(l10n, u"Encore %1 parties classées pour obtenir votre rang",
                   u"تبقّت %1 مباراةً مصنَّفةً لتحصل على رتبتك")
            .arg(rank.remaining);
    }
    // A placed rank with no next threshold is treated as the top tier.
    if (!rank.nextAt) {
        return tr2(l10n, u"Vous êtes au sommet — une Légende défend son rang, elle ne monte plus",
                   u"بلغتَ أعلى السُّلَّم — الأسطورةُ تُدافع لا تصعد");
    }
    // saturatingSub keeps the gap from overflowing qint64: nextAt 1500 and rating 1420 give "80".
    // The number sits in a left-to-right isolate so its digits keep their order inside the Arabic
    // sentence.
    return tr2(l10n, u"Vers %1 : %2 points de classement", u"إلى %1: %2 نقطة تصنيف")
        .arg(isolate(rank.nextTitle),
             ltrIsolate(QString::number(saturatingSub(*rank.nextAt, rating))));
}

QString RankProgress::ratingText() const {
    return QString::number(_rating);
}

double RankProgress::fill(const PlayerRankView& rank) {
    // NaN or infinite progress gives an empty bar; 1.4 gives a full one and -0.2 an empty one.
    return std::isfinite(rank.progress) ? std::clamp(rank.progress, 0.0, 1.0) : 0.0;
}

QSize RankProgress::sizeHint() const {
    const double top = std::max(RankBadge::sizeOf(badgeOf(_rank)).height(),
                                PiecePaint::lineHeight(Fonts::sans(14, 800)));
    // Top row, 8 gap, bar, 6 gap, caption line, the same offsets paintEvent uses.
    const double height = top + 8 + kBarHeight + 6 + PiecePaint::lineHeight(Fonts::sans(12));
    // The height is rounded up so a fractional line height never cuts the caption.
    return {320, static_cast<int>(std::ceil(height))};
}

void RankProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& theme = VorlenTheme::of(this);
    const auto& l10n = AppText::current();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    p.setLayoutDirection(layoutDirection());
    const double w = width();

    const RankBadgeSpec badge = badgeOf(_rank);
    const QSizeF badgeSize = RankBadge::sizeOf(badge);
    const QFont labelFont = Fonts::sans(12);
    const QFont ratingFont = Fonts::sans(14, 800);
    // The top row is as tall as the taller of the badge and the rating line, and the badge is
    // centred vertically in it.
    const double top = std::max(badgeSize.height(), PiecePaint::lineHeight(ratingFont));
    RankBadge::paint(p, {rtl ? w - badgeSize.width() : 0, (top - badgeSize.height()) / 2}, badge,
                     theme);
    // At the row's far end: "Classement " then the rating, digits left to right.
    const QString label = tr2(l10n, u"Classement ", u"التصنيف ");
    const QString rating = ratingText();
    // Each measured width gets one pixel of slack before the text boxes are laid out.
    const double ratingWidth = PiecePaint::textWidth(ratingFont, rating) + 1;
    const double labelWidth = PiecePaint::textWidth(labelFont, label) + 1;
    // The rating goes at the far end and the label just before it: with w 320 and a rating 40
    // wide, left to right puts the rating at 280 with the label ending there, and right to left
    // puts the rating at 0 with the label starting at 40.
    const double ratingX = rtl ? 0 : w - ratingWidth;
    const double labelX = rtl ? ratingWidth : ratingX - labelWidth;
    PiecePaint::drawLine(p, QRectF(ratingX, 0, ratingWidth, top), rating, ratingFont,
                         theme.textPrimary);
    PiecePaint::drawLine(p, QRectF(labelX, 0, labelWidth, top), label, labelFont,
                         theme.textSecondary);

    const QRectF track(0, top + 8, w, kBarHeight);
    p.fillPath(roundedRect(track, 999), QColor(255, 255, 255, 20));
    const double filled = fill(_rank) * w;
    if (filled > 0) {
        p.save();
        // Clipping to the rounded track lets a plain rectangle fill keep the track's round ends at
        // any fill width.
        p.setClipPath(roundedRect(track, 999));
        // The fill grows from the leading side, which is the right edge in right-to-left layout.
        p.fillRect(QRectF(rtl ? w - filled : 0, track.top(), filled, kBarHeight), theme.gold);
        p.restore();
    }
    PiecePaint::drawLine(p, QRectF(0, track.bottom() + 6, w, PiecePaint::lineHeight(labelFont)),
                         caption(_rank, _rating, l10n), labelFont, theme.textSecondary,
                         Qt::AlignLeading | Qt::AlignVCenter);
}

}  // namespace vorlen
