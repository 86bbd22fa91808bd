/*
 * Builds and paints one player's seat at the table: a name plate with rank, a ring and glow around
 * the avatar disc, the face (avatar, VIP mark, gift button) and the seat's bubbles. SeatParts::of
 * places the plate, disc and gift button inside the seat box; update() takes the seat's new data,
 * starts the ring's move to its new look and shows or clears each bubble. paint() then draws
 * through three layer caches (the whole resting seat, the plate and the face), each keyed by a
 * look string, and when given a Later it first asks for those bitmaps to be made off this thread.
 * Bubbles are painted afresh each frame over the cached seat and kept within the table area, and a
 * ring change fades between the pictures of its two end looks.
 */
#include "app/ui/table/seat_card.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/l10n/labels.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/table/table_layout.h"

namespace vorlen {

// Without a rating the tier comes from the level: level 5 gives 800 + 40 × 5 = 1000, which
// playerRankForRating then maps to a tier.
PlayerRank PlayerSeatRound::tierOf(std::optional<int> rating, int level) {
    return playerRankForRating(rating.value_or(800 + 40 * level));
}

// A placed rank's own title wins; an unplaced rank or no rank falls back to the generic label of
// the tier.
QString PlayerSeatRound::rankText(const AppLocalizations& l10n) const {
    if (rank && rank->placed) return rank->title;
    return rankLabel(l10n, tier);
}

// Expert is gold and legend goldLight; every other tier uses the success colour.
QColor PlayerSeatRound::tierColor(const VorlenTheme& theme) const {
    switch (tier) {
        case PlayerRank::expert:
            return theme.gold;
        case PlayerRank::legend:
            return theme.goldLight;
        default:
            return theme.success;
    }
}

// Three looks in order of priority: a glow colour beats the turn highlight, which beats the idle
// look. Fields run ring, ringWidth, glow, glowBlur, glowSpread, glowOffsetY, so the idle look is a
// 1 px outline with a blur-8 shadow dropped 3 px.
SeatRingLook SeatRingLook::of(const PlayerSeatRound& seat, const VorlenTheme& theme) {
    if (seat.glowColor) return {*seat.glowColor, 2.4, withOpacity(*seat.glowColor, 0.75), 24, 3, 0};
    if (seat.isTurn) return {theme.goldLight, 2.4, withOpacity(theme.gold, 0.55), 16, 1, 0};
    return {theme.outline, 1, theme.shadow, 8, 0, 3};
}

// Each field is interpolated on its own, so colour, width and glow all move together; k = 0 gives
// a and k = 1 gives b.
SeatRingLook lerpValue(const SeatRingLook& a, const SeatRingLook& b, double k) {
    return {lerpValue(a.ring, b.ring, k),
            lerpValue(a.ringWidth, b.ringWidth, k),
            lerpValue(a.glow, b.glow, k),
            lerpValue(a.glowBlur, b.glowBlur, k),
            lerpValue(a.glowSpread, b.glowSpread, k),
            lerpValue(a.glowOffsetY, b.glowOffsetY, k)};
}

// The plate is 2s wide and centred at the box's top; the disc is s square, centred, 0.08s below
// the plate. With s = 50 the plate is 100 wide and the disc starts 4 px under it.
SeatParts SeatParts::of(const QRectF& box, const PlayerSeatRound& seat,
                        Qt::LayoutDirection direction) {
    const double s = seat.size;
    SeatParts parts;
    parts.plate = QRectF(box.center().x() - s, box.top(), 2 * s, SeatBox::plateHeight(s));
    const double discTop = parts.plate.bottom() + 0.08 * s;
    parts.disc = QRectF(box.center().x() - s / 2, discTop, s, s);
    if (!seat.hasGiftButton) return parts;
    const double b = SeatBox::buttonSide(s);
    // The own (bottom) seat puts the button beside the disc; every other seat puts it centred
    // under the disc, 0.1s below.
    if (seat.atBottom) {
        // The button comes first in reading order, a spacer keeps the disc centred.
        const bool rtl = direction == Qt::RightToLeft;
        // Right of the disc in right-to-left, left of it otherwise, with a 0.12s gap either way: 6
        // px when s = 50.
        const double x = rtl ? parts.disc.right() + 0.12 * s : parts.disc.left() - 0.12 * s - b;
        parts.giftButton = QRectF(x, parts.disc.center().y() - b / 2, b, b);
    } else {
        parts.giftButton = QRectF(box.center().x() - b / 2, parts.disc.bottom() + 0.1 * s, b, b);
    }
    return parts;
}

// The first update sets the ring's look at once; later ones start a kRingMs ease-out move toward
// the new look. Each bubble entry is shown with its new text or cleared when the seat sends none.
void SeatCard::update(const PlayerSeatRound& seat, const Bubbles& bubbles, const VorlenTheme& theme,
                      qint64 nowMs) {
    _seat = seat;
    const auto look = SeatRingLook::of(seat, theme);
    if (!_ring) {
        _ring.emplace(look);
    } else {
        _ring->retarget(look, nowMs, kRingMs, &Ease::out);
    }
    _bubbles = bubbles;
    auto keep = [nowMs](BubbleEntry& entry, const std::optional<QString>& text) {
        if (text) {
            entry.show(*text, nowMs);
        } else {
            entry.clear();
        }
    };
    keep(_reaction, bubbles.reaction);
    keep(_gift, bubbles.giftEmoji);
    keep(_vipGift, bubbles.vipGiftAsset);
    keep(_chat, bubbles.chat);
}

// True while the ring is still moving or any shown bubble is younger than kEntryMs, the length of
// its entry animation.
bool SeatCard::animating(qint64 nowMs) const {
    if (_ring && _ring->moving(nowMs)) return true;
    for (const auto* entry : {&_reaction, &_gift, &_vipGift, &_chat}) {
        if (entry->text() && entry->elapsedMs(nowMs) < BubbleEntry::kEntryMs) return true;
    }
    return false;
}

namespace {

// The gold frame around a VIP's disc and the tag on its corner.
void paintVipMark(QPainter& painter, const QRectF& disc, double s, const VorlenTheme& theme) {
    // The frame is drawn only when its asset loads; it is 1.32s square on the disc's centre, so
    // with s = 50 it is 66 px wide and reaches 8 px beyond the disc on each side.
    const QImage frame = AssetImages::get(QString(SeatCard::kVipFrame));
    if (!frame.isNull()) {
        const double f = 1.32 * s;
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(disc.center().x() - f / 2, disc.center().y() - f / 2, f, f),
                          frame);
        painter.restore();
    }
    const QFont font = Fonts::sans(0.16 * s, 900);
    const QFontMetricsF metrics(font);
    const QString tag = QStringLiteral("VIP");
    // The pill overlaps the disc's upper-left corner, 0.12s to the left and 0.05s up, and is as
    // wide as the text plus 0.16s; a corner radius of half its height makes it a capsule.
    const QRectF pill(disc.left() - 0.12 * s, disc.top() - 0.05 * s,
                      metrics.horizontalAdvance(tag) + 0.16 * s, metrics.height() + 0.02 * s);
    QLinearGradient gradient(pill.topLeft(), pill.bottomRight());
    gradient.setColorAt(0, theme.goldLight);
    gradient.setColorAt(1, theme.goldDark);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(font);
    painter.setPen(theme.onGold);
    painter.drawText(pill, Qt::AlignCenter, tag);
    painter.restore();
}

// The VIP frame and tag reach 0.16 of the disc beyond it, the gift button's shadow 14 px.
QRectF faceBoxOf(const SeatParts& parts) {
    // The face layer covers the disc and, where there is one, the gift button, since paintFace
    // draws both.
    return parts.giftButton ? parts.disc | *parts.giftButton : parts.disc;
}
// With s = 50 the margin is 26 px, enough for the frame's 8 px reach and the button shadow's 14
// px.
double faceMarginOf(double size) {
    return 0.2 * size + 16;
}
constexpr double kPlateMargin = 2;

}  // namespace

// With a Later, the plate, face and first resting bitmaps are requested first and the seat waits
// for them; without one, everything is painted on this thread at once.
void SeatCard::paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme,
                     const AppLocalizations& l10n, const QImage& avatar, double avatarOpacity,
                     qint64 nowMs, const LayerCache::Later* later) const {
    const Words words = wordsOf(l10n);
    const auto parts = SeatParts::of(box, _seat, words.direction);
    const QString look = lookKey(theme, words, avatar, avatarOpacity);
    // At rest when no ring exists yet or its move has finished; only then is the whole seat kept
    // as one bitmap.
    const bool resting = !_ring || !_ring->moving(nowMs);
    // The parts and the first resting bitmap are asked for together, made in one go there.
    const bool partsReady =
        !later || partsMade(painter, parts, theme, words, avatar, avatarOpacity, look, *later);
    // By short-circuit, firstMade is asked only when there is a Later, the ring rests and no
    // resting bitmap is kept yet; in every other case seatReady is true.
    const bool seatReady =
        !later || !resting || !_layer.empty() ||
        firstMade(painter, box, parts, theme, words, avatar, avatarOpacity, look, nowMs, *later);
    if (!partsReady || !seatReady) {
        // Until the text thread has made them, a seat whose look changed shows the bitmaps it
        // had; before the first ones (the first resting bitmap too) it shows nothing, not even
        // its ring, whose glow is soft. A seat that moved (a new layout) is painted at once below
        // rather than left out.
        const bool shown = seatReady && _plateLayer.drawKept(painter, parts.plate, kPlateMargin);
        // Shown only when the kept plate bitmap was drawn; the ring is then painted live and the
        // kept face drawn over it.
        if (shown) {
            paintRing(painter, parts.disc, theme, nowMs);
            _faceLayer.drawKept(painter, faceBoxOf(parts), faceMarginOf(_seat.size));
        }
        // Falls through only when seatReady holds and a plate bitmap is kept but drawKept did not
        // draw it; the seat is then painted normally below.
        if (shown || !seatReady || _plateLayer.empty()) {
            paintBubbles(painter, box, nowMs);
            return;
        }
    }
    // The resting bitmap's key includes the ring's colours and width, so the end of a ring move
    // makes a new one; a moving ring is painted every frame instead.
    if (resting) {
        _layer.draw(painter, box, restingMargin(), restingKey(look, theme, nowMs),
                    [&](QPainter& p) {
                        paintSeat(p, parts, theme, words, avatar, avatarOpacity, look, nowMs);
                    });
    } else {
        paintSeat(painter, parts, theme, words, avatar, avatarOpacity, look, nowMs);
    }
    paintBubbles(painter, box, nowMs);
}

// Both layers are asked before the results are combined, so the plate and face are requested in
// the same frame. The lambdas hold copies of the card and every argument, as they run elsewhere
// after this call returns.
bool SeatCard::partsMade(const QPainter& painter, const SeatParts& parts, const VorlenTheme& theme,
                         const Words& words, const QImage& avatar, double avatarOpacity,
                         const QString& look, const LayerCache::Later& later) const {
    const bool plate = _plateLayer.madeLater(
        painter, parts.plate, kPlateMargin, look,
        [card = *this, parts, theme, rank = words.rank](QPainter& p) {
            card.paintPlate(p, parts.plate, theme, rank);
        },
        later);
    const bool face = _faceLayer.madeLater(
        painter, faceBoxOf(parts), faceMarginOf(_seat.size), look,
        [card = *this, parts, theme, avatar, avatarOpacity](QPainter& p) {
            card.paintFace(p, parts, theme, avatar, avatarOpacity);
        },
        later);
    return plate && face;
}

bool SeatCard::firstMade(const QPainter& painter, const QRectF& box, const SeatParts& parts,
                         const VorlenTheme& theme, const Words& words, const QImage& avatar,
                         double avatarOpacity, const QString& look, qint64 nowMs,
                         const LayerCache::Later& later) const {
    // Keyed like the resting bitmap that paint() draws, so the bitmap made here is the one found
    // there.
    return _layer.madeLater(
        painter, box, restingMargin(), restingKey(look, theme, nowMs),
        [card = *this, parts, theme, words, avatar, avatarOpacity, look, nowMs](QPainter& p) {
            card.paintSeat(p, parts, theme, words, avatar, avatarOpacity, look, nowMs);
        },
        later);
}

// Left-to-right only for French; every other language reads right-to-left.
SeatCard::Words SeatCard::wordsOf(const AppLocalizations& l10n) const {
    return {_seat.rankText(l10n), l10n.isFrench() ? Qt::LeftToRight : Qt::RightToLeft};
}

// Adds the ring's colour, glow colour (as ARGB hex) and width to the look; the 0x1F separator
// keeps fields from running together, so "a" + "bc" and "ab" + "c" stay distinct keys.
QString SeatCard::restingKey(const QString& look, const VorlenTheme& theme, qint64 nowMs) const {
    const auto ring = _ring ? _ring->value(nowMs) : SeatRingLook::of(_seat, theme);
    return QStringList{look, ring.ring.name(QColor::HexArgb), ring.glow.name(QColor::HexArgb),
                       QString::number(ring.ringWidth)}
        .join(QChar(0x1F));
}

// The full key adds whether the ring is moving and each bubble's text and entry scale, so it
// changes whenever anything visible on the seat does.
QString SeatCard::look(const VorlenTheme& theme, const AppLocalizations& l10n, const QImage& avatar,
                       double avatarOpacity, qint64 nowMs) const {
    const QString resting =
        restingKey(lookKey(theme, wordsOf(l10n), avatar, avatarOpacity), theme, nowMs);
    QStringList key{resting, QString::number(_ring && _ring->moving(nowMs))};
    for (const auto* entry : {&_reaction, &_gift, &_vipGift, &_chat}) {
        key << entry->text().value_or(QString())
            << QString::number(BubbleEntry::entryScale(entry->elapsedMs(nowMs)));
    }
    return key.join(QChar(0x1F));
}

// Everything the plate and face depend on, but not the ring, so a ring move leaves those two
// bitmaps as they are; the avatar's cacheKey tells apart images with equal sizes.
QString SeatCard::lookKey(const VorlenTheme& theme, const Words& words, const QImage& avatar,
                          double avatarOpacity) const {
    return QStringList{theme.name,
                       _seat.name,
                       _seat.emoji,
                       words.rank,
                       QString::number(int(_seat.tier)),
                       _seat.honorEmoji,
                       QString::number(_seat.size),
                       QString::number(_seat.vip),
                       QString::number(_seat.hasGiftButton),
                       QString::number(_seat.atBottom),
                       QString::number(words.direction),
                       QString::number(avatar.cacheKey()),
                       QString::number(avatarOpacity)}
        .join(QChar(0x1F));
}

// Face after ring, so the avatar and the gift button lie over the disc's fill.
void SeatCard::paintSeat(QPainter& painter, const SeatParts& parts, const VorlenTheme& theme,
                         const Words& words, const QImage& avatar, double avatarOpacity,
                         const QString& look, qint64 nowMs) const {
    _plateLayer.draw(painter, parts.plate, kPlateMargin, look,
                     [&](QPainter& p) { paintPlate(p, parts.plate, theme, words.rank); });
    paintRing(painter, parts.disc, theme, nowMs);
    _faceLayer.draw(painter, faceBoxOf(parts), faceMarginOf(_seat.size), look,
                    [&](QPainter& p) { paintFace(p, parts, theme, avatar, avatarOpacity); });
}

namespace {

// The disc's fill and ring as one bitmap, kept in the caches in use by everything it shows and by
// where the disc lies within a pixel: an antialiased ellipse drawn afresh cost every frame of a
// ring's movement, and the same bitmap paints the resting seat.
void paintSeatDisc(QPainter& painter, const QRectF& disc, const QColor& fill, const QColor& ring,
                   double ringWidth) {
    // A painter without a device is taken as ratio 1.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A pixel of room on each side for the antialiased edge.
    const QPointF origin(std::floor(disc.left()) - 1, std::floor(disc.top()) - 1);
    // The bitmap is snapped to whole pixels: a disc at (10.3, 20.7) of side 50 gives origin (9,
    // 19) and size 53 × 53.
    const QSizeF size(std::ceil(disc.right()) + 1 - origin.x(),
                      std::ceil(disc.bottom()) + 1 - origin.y());
    // The disc keeps its fraction within the bitmap, (1.3, 1.7) in the example, and that fraction
    // is part of the key, so discs at different sub-pixel places get different bitmaps.
    const QRectF inside = disc.translated(-origin);
    const QString key = QStringLiteral("seat-disc:%1,%2,%3,%4:%5:%6:%7:%8")
                            .arg(inside.x(), 0, 'g', 8)
                            .arg(inside.y(), 0, 'g', 8)
                            .arg(inside.width(), 0, 'g', 8)
                            .arg(inside.height(), 0, 'g', 8)
                            .arg(fill.rgba(), 0, 16)
                            .arg(ring.rgba(), 0, 16)
                            .arg(ringWidth, 0, 'g', 8)
                            .arg(ratio, 0, 'g', 8);
    const QImage image = PictureCaches::cached(&PictureCaches::pieces, key, [&] {
        // Sized in device pixels: 53 × 53 at ratio 2 becomes 106 × 106, drawn back at 53 × 53 by
        // its pixel ratio.
        QImage made((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        made.setDevicePixelRatio(ratio);
        made.fill(Qt::transparent);
        QPainter p(&made);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(fill);
        p.setPen(QPen(ring, ringWidth));
        const double half = ringWidth / 2;
        // Inset by half the pen width so the stroke stays inside the disc: a ring of width 2.4 is
        // drawn 1.2 px in.
        p.drawEllipse(inside.adjusted(half, half, -half, -half));
        return made;
    });
    painter.drawImage(origin, image);
}

}  // namespace

// The glow is a shadow of radius s/2 around the disc with the look's glow colour, blur, spread and
// drop; the ring is the cached disc bitmap. Both multiply the painter's current opacity, so a seat
// painted faded stays faded.
void SeatCard::paintRing(QPainter& painter, const QRectF& disc, const VorlenTheme& theme,
                         qint64 nowMs) const {
    const double s = _seat.size;
    const auto glow = [&](const SeatRingLook& look, double opacity) {
        painter.save();
        painter.setOpacity(painter.opacity() * opacity);
        paintShadow(painter, disc, s / 2,
                    {look.glow, look.glowBlur, {0, look.glowOffsetY}, look.glowSpread});
        painter.restore();
    };
    const auto ring = [&](const SeatRingLook& look, double opacity) {
        painter.save();
        painter.setOpacity(painter.opacity() * opacity);
        paintSeatDisc(painter, disc, theme.surface, look.ring, look.ringWidth);
        painter.restore();
    };
    if (_ring && _ring->moving(nowMs)) {
        // Glow and ring fade from the old look to the new, each drawn from the pictures of its
        // ends: one for every step between them would be made anew on each frame. The old disc
        // stays whole underneath so that the disc never lets the glow through.
        const double k = _ring->progress(nowMs);
        // At k = 0.25 the old glow shows at 0.75 and the new at 0.25; the old ring stays opaque
        // and the new one is laid over it at 0.25.
        glow(_ring->origin(), 1 - k);
        glow(_ring->target(), k);
        ring(_ring->origin(), 1);
        ring(_ring->target(), k);
        return;
    }
    // At rest the ring's value is the look it last moved to; with no ring yet the seat's current
    // look is used.
    const auto look = _ring ? _ring->value(nowMs) : SeatRingLook::of(_seat, theme);
    glow(look, 1);
    ring(look, 1);
}

void SeatCard::paintFace(QPainter& painter, const SeatParts& parts, const VorlenTheme& theme,
                         const QImage& avatar, double avatarOpacity) const {
    const QRectF& disc = parts.disc;
    const double s = _seat.size;
    // The avatar is 0.88s square on the disc's centre: 44 px for s = 50, leaving 3 px of disc
    // around it on each side.
    const double a = 0.88 * s;
    const QRectF avatarBox(disc.center().x() - a / 2, disc.center().y() - a / 2, a, a);
    PlayerAvatarSpec spec{_seat.avatarUrl, _seat.emoji, a, withOpacity(theme.outline, 0.4), 1.2};
    PlayerAvatar::paint(painter, avatarBox, spec, theme, avatar, avatarOpacity);
    if (_seat.vip) paintVipMark(painter, disc, s, theme);
    // The gift button is a gold circle with a soft dark shadow and a faint background-coloured
    // edge; its icon fills 58 % of it.
    if (parts.giftButton) {
        const QRectF b = *parts.giftButton;
        paintShadow(painter, b, b.width() / 2, {QColor(0, 0, 0, 90), 6, {0, 2}});
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withOpacity(theme.background, 0.55), 1));
        painter.setBrush(theme.gold);
        painter.drawEllipse(b);
        painter.restore();
        const double icon = 0.58 * b.width();
        Icons::paint(painter, Icon::cardGiftcard,
                     QRectF(b.center().x() - icon / 2, b.center().y() - icon / 2, icon, icon),
                     theme.onGold);
    }
}

namespace {

// The name plate's fonts and widths for a seat of diameter s.
struct PlateMetrics {
    QFont nameFont;
    QFont rankFont;
    double honour = 0;  // the honour emoji and its gap, 0 without one
    double pad = 0;
    double width = 0;  // the plate's width in its area
    double nameRoom = 0;
};

// The plate is as wide as its widest line plus padding on both sides, but never wider than the
// area; the name gets what remains after padding and honour. With s = 50, pad 6, a 80 px name and
// 60 px rank: 92 wide, or in a 70 px area 70 wide with 58 px for the name, which is then elided.
PlateMetrics plateMetrics(const PlayerSeatRound& seat, const QString& rank, double areaWidth) {
    const double s = seat.size;
    PlateMetrics m{Fonts::sans(0.22 * s, 800), Fonts::sans(0.16 * s, 800)};
    const QFontMetricsF nameMetrics(m.nameFont);
    const QFontMetricsF rankMetrics(m.rankFont);
    m.honour =
        seat.honorEmoji.isEmpty() ? 0 : nameMetrics.horizontalAdvance(seat.honorEmoji) + 0.06 * s;
    m.pad = 0.12 * s;
    const double content = std::max(m.honour + nameMetrics.horizontalAdvance(seat.name),
                                    rankMetrics.horizontalAdvance(rank));
    m.width = std::min(areaWidth, content + 2 * m.pad);
    m.nameRoom = std::max(0.0, m.width - 2 * m.pad - m.honour);
    return m;
}

// The text whole when its advance is within the room. Measured room and advance differ by a
// rounding hair when the plate was sized to the text, which elidedText alone takes for "too long".
QString fitted(const QFontMetricsF& metrics, const QString& text, double room) {
    // Half a pixel of slack, so a name the plate was sized to is not cut by rounding.
    if (metrics.horizontalAdvance(text) <= room + 0.5) return text;
    return metrics.elidedText(text, Qt::ElideRight, room);
}

}  // namespace

// Measured exactly as paintPlate does, so it returns the name as the plate shows it, cut or whole.
QString SeatCard::plateName(const QRectF& area, const AppLocalizations& l10n) const {
    const PlateMetrics m = plateMetrics(_seat, _seat.rankText(l10n), area.width());
    return fitted(QFontMetricsF(m.nameFont), _seat.name, m.nameRoom);
}

void SeatCard::paintPlate(QPainter& painter, const QRectF& area, const VorlenTheme& theme,
                          const QString& rank) const {
    const double s = _seat.size;
    const PlateMetrics m = plateMetrics(_seat, rank, area.width());
    const QFontMetricsF nameMetrics(m.nameFont);
    const QFontMetricsF rankMetrics(m.rankFont);
    const double honour = m.honour;
    // The plate is centred in the area at its measured width; only its height comes from the area.
    const QRectF plate(area.center().x() - m.width / 2, area.top(), m.width, area.height());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 30), 1));
    painter.setBrush(QColor(0, 0, 0, 178));
    painter.drawRoundedRect(plate, 0.16 * s, 0.16 * s);

    const QRectF inner = plate.adjusted(m.pad, 0.04 * s, -m.pad, -0.04 * s);
    // The name takes the top 58 % of the inner area and the rank the rest.
    const QRectF nameLine(inner.left(), inner.top(), inner.width(), inner.height() * 0.58);
    const QRectF rankLine(inner.left(), nameLine.bottom(), inner.width(),
                          inner.height() - nameLine.height());
    const QString name = fitted(nameMetrics, _seat.name, m.nameRoom);
    const double used = honour + nameMetrics.horizontalAdvance(name);
    // The honour emoji and the name are centred together as one group.
    double x = nameLine.center().x() - used / 2;
    painter.setFont(m.nameFont);
    if (honour > 0) {
        painter.setPen(theme.ivory);
        painter.drawText(QRectF(x, nameLine.top(), honour, nameLine.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, _seat.honorEmoji);
        x += honour;
    }
    painter.setPen(theme.ivory);
    // Laid out in its own direction: a cut name keeps its start, its ellipsis at its end.
    painter.drawText(QRectF(x, nameLine.top(), used - honour + 1, nameLine.height()),
                     Qt::AlignCenter | ownDirectionFlag(name, painter.layoutDirection()), name);
    painter.setFont(m.rankFont);
    painter.setPen(_seat.tierColor(theme));
    painter.drawText(rankLine, Qt::AlignCenter, fitted(rankMetrics, rank, inner.width()));
    painter.restore();
}

SeatCard::BubbleBoxes SeatCard::bubbleBoxes(const QRectF& box) const {
    // The badges sit on the disc's upper corners, below the name plate they would hide, and
    // every bubble stays on the table.
    const SeatParts parts = SeatParts::of(box, _seat, Qt::LeftToRight);
    const QRectF disc = parts.disc;
    const auto badgeTop = [&](double above) {
        // Raised `above` pixels over the disc, but never higher than one pixel under the plate.
        return std::max(disc.top() - above, parts.plate.bottom() + 1);
    };
    // Without a table area a bubble stays where it is. The max keeps clamp's bounds in order when
    // a bubble is wider or taller than the table, which then pins it to the left or top edge.
    const auto onTable = [this](QRectF bubble) {
        if (_tableArea.isEmpty()) return bubble;
        bubble.moveLeft(
            std::clamp(bubble.left(), _tableArea.left(),
                       std::max(_tableArea.left(), _tableArea.right() - bubble.width())));
        bubble.moveTop(
            std::clamp(bubble.top(), _tableArea.top(),
                       std::max(_tableArea.top(), _tableArea.bottom() - bubble.height())));
        return bubble;
    };
    BubbleBoxes boxes;
    if (_reaction.text()) {
        const QSizeF size = ReactionBubble(*_reaction.text()).size();
        // The reaction badge ends 10 px past the disc's right edge; the gift badge starts 10 px
        // before its left.
        boxes.reaction =
            onTable(QRectF(QPointF(disc.right() + 10 - size.width(), badgeTop(10)), size));
    }
    if (_gift.text()) {
        boxes.gift = onTable(
            QRectF(QPointF(disc.left() - 10, badgeTop(10)), ReactionBubble(*_gift.text()).size()));
    }
    if (_vipGift.text()) {
        const QImage picture = AssetImages::get(*_vipGift.text());
        // A missing or zero-height picture gives no box, so paintBubbles draws nothing for it;
        // otherwise it is 44 px high at its own aspect, 200 × 100 becoming 88 × 44.
        if (!picture.isNull() && picture.height() > 0) {
            const double h = 44;
            const double w = h * picture.width() / picture.height();
            boxes.vipGift = onTable(QRectF(disc.left() - 14, badgeTop(14), w, h));
        }
    }
    if (_chat.text()) {
        const QSizeF size = ChatBubble(*_chat.text()).size();
        // Under the seat, but above the own seat: the hand lies under it.
        const double bottom = _seat.atBottom ? box.top() - 4 : box.bottom() + 16;
        boxes.chat = onTable(QRectF(box.center().x() - size.width() / 2, bottom - size.height(),
                                    size.width(), size.height()));
    }
    return boxes;
}

QRectF SeatCard::bounds(const QRectF& box) const {
    // With s = 50 the margin is 65 px around the box.
    const double margin = 0.5 * _seat.size + 40;  // as far as the seat's layer reaches
    QRectF all = box.adjusted(-margin, -margin, margin, margin);
    const BubbleBoxes boxes = bubbleBoxes(box);
    // A bubble's shadow, grown a little by its entry's overshoot.
    for (const auto& bubble : {boxes.reaction, boxes.gift, boxes.vipGift, boxes.chat}) {
        // Room for the shadow: 20 px on each side and 22 below.
        if (bubble) all |= bubble->adjusted(-20, -20, 20, 22);
    }
    return all;
}

// Reaction, gift and chat bubbles grow in by their entry scale; the VIP gift picture is drawn at
// full size from the start.
void SeatCard::paintBubbles(QPainter& painter, const QRectF& box, qint64 nowMs) const {
    const BubbleBoxes boxes = bubbleBoxes(box);
    if (boxes.reaction) {
        ReactionBubble(*_reaction.text())
            .paint(painter, *boxes.reaction, BubbleEntry::entryScale(_reaction.elapsedMs(nowMs)));
    }
    if (boxes.gift) {
        ReactionBubble(*_gift.text())
            .paint(painter, *boxes.gift, BubbleEntry::entryScale(_gift.elapsedMs(nowMs)));
    }
    if (boxes.vipGift) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(*boxes.vipGift, AssetImages::get(*_vipGift.text()));
        painter.restore();
    }
    if (boxes.chat) {
        ChatBubble(*_chat.text())
            .paint(painter, *boxes.chat, BubbleEntry::entryScale(_chat.elapsedMs(nowMs)));
    }
}

}  // namespace vorlen
