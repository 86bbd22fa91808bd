/*
 * Draws and times the table's animated parts, each as a small class given the current time. The
 * turn bar drains from gold to danger over its duration and fires a callback in one-second ticks.
 * The turn cue fades in, holds, then fades out. The turn clock points an arc and arrow toward the
 * seat whose turn it is. The dealing layer flies card backs from the dealer's side to four spots
 * in a stagger. The trick layer moves each played card from its player's side to rest, then to the
 * winner. The bid bubble grows in, then blits a cached picture. sidePoint is the shared start and
 * collection point for cards.
 */
#include "app/ui/table/table_animations.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/table/bid_chips.h"
#include "app/ui/table/table_layout.h"

namespace vorlen {

// Each view seat maps to a point 2.4 out along its own side: seat 0 below, seat 1 right, seat 2
// above, seat 3 left, and any other seat the centre.
Alignment sidePoint(int viewSeat) {
    switch (viewSeat) {
        case 0:
            return {0, 2.4};
        case 1:
            return {2.4, 0};
        case 2:
            return {0, -2.4};
        case 3:
            return {-2.4, 0};
        default:
            return {0, 0};
    }
}

// Turn bar.

TurnBar::TurnBar(qint64 startMs, std::function<void()> onTick)
    : _startMs(startMs), _onTick(std::move(onTick)) {
    // With no callback, no ticks are scheduled at all.
    if (!_onTick) return;
    _ticksLeft = kTicks;
    // The first tick waits kFirstTickMs. beginTicks then fires it at once and repeats every second
    // while ticks remain.
    _delay = Scheduler::instance().after(kFirstTickMs, [this] { beginTicks(); });
}

void TurnBar::beginTicks() {
    tick();
    if (_ticksLeft > 0) _pulse = Scheduler::instance().every(1000, [this] { tick(); });
}

void TurnBar::tick() {
    // Calls after the count has reached zero do nothing.
    if (_ticksLeft <= 0) return;
    --_ticksLeft;
    // The repeat is cancelled on the last tick, before the callback, so nothing is left scheduled
    // if the callback destroys the bar.
    if (_ticksLeft == 0) _pulse.cancel();
    // The callback may rebuild the table and destroy this bar; nothing runs after it.
    auto onTick = _onTick;
    onTick();
}

double TurnBar::remaining(qint64 nowMs) const {
    // The remaining share falls from 1 at _startMs toward 0 as kDurationMs passes.
    return 1 - progressAt(nowMs, _startMs, kDurationMs);
}

QColor TurnBar::fillColor(qint64 nowMs, const VorlenTheme& theme) const {
    // The colour is blended by the remaining share, from gold when the bar is full toward danger
    // as it empties.
    return lerpValue(theme.danger, theme.gold, remaining(nowMs));
}

void TurnBar::paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme,
                    qint64 nowMs) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 66));
    // The dark track fills the whole box and the fill covers its share: with a 200 px box and 0.25
    // remaining, the fill is 50 px wide.
    painter.drawRoundedRect(box, 3, 3);
    const double fraction = remaining(nowMs);
    // At zero no fill is drawn, which avoids a zero-width rounded rect.
    if (fraction > 0) {
        painter.setBrush(fillColor(nowMs, theme));
        painter.drawRoundedRect(QRectF(box.left(), box.top(), box.width() * fraction, box.height()),
                                3, 3);
    }
    painter.restore();
}

// Turn cue.

void TurnCue::update(bool visible, qint64 nowMs) {
    // The start is set only when the cue turns visible. Staying visible keeps it, and hiding
    // clears it, so the next show starts again from zero.
    if (visible && !_visible) _start = nowMs;
    if (!visible) _start.reset();
    _visible = visible;
}

double TurnCue::opacity(qint64 nowMs) const {
    if (!_start) return 0;
    const qint64 elapsed = nowMs - *_start;
    if (elapsed < 0 || elapsed >= kTotalMs) return 0;
    // The opacity eases in over kFadeMs, holds at 1 for kHoldMs, then eases out over kFadeMs.
    // Before the start or from kTotalMs on, it is 0.
    if (elapsed < kFadeMs) return Ease::out(double(elapsed) / kFadeMs);
    if (elapsed < kFadeMs + kHoldMs) return 1;
    return 1 - Ease::in(double(elapsed - kFadeMs - kHoldMs) / kFadeMs);
}

QString TurnCue::text(const AppLocalizations& l10n) {
    return tr2(l10n, u"À vous de jouer", u"دورك الآن");
}

QSizeF TurnCue::size(const AppLocalizations& l10n) {
    const QFontMetricsF metrics(Fonts::sans(13, 800));
    // The pill is the 13-point, weight-800 text plus 32 px of width and 12 px of height.
    return {metrics.horizontalAdvance(text(l10n)) + 32, metrics.height() + 12};
}

void TurnCue::paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme,
                    const AppLocalizations& l10n) {
    painter.save();
    // A radius of half the height makes the ends fully round.
    const double radius = box.height() / 2;
    paintShadow(painter, box, radius, {QColor(0, 0, 0, 90), 10, {0, 3}});
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.gold);
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(Fonts::sans(13, 800));
    painter.setPen(theme.onGold);
    painter.drawText(box, Qt::AlignCenter, text(l10n));
    painter.restore();
}

// Turn clock.

double TurnClock::angleFor(int viewSeat) {
    // Angles are in radians with y pointing down: seat 0 points down, seat 1 right, seat 2 up, and
    // any other seat left.
    switch (viewSeat) {
        case 0:
            return std::numbers::pi / 2;
        case 1:
            return 0;
        case 2:
            return -std::numbers::pi / 2;
        default:
            return std::numbers::pi;
    }
}

void TurnClock::paintRing(QPainter& painter, const QRectF& box, const VorlenTheme& theme) {
    const double r = box.width() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(theme.sage, 0.22), 2));
    painter.drawEllipse(box.center(), r, r);
    painter.restore();
}

namespace {

// The arc spans a radian centred on the seat's direction; the pointer's tip lies 7 px beyond
// the ring and its base 3 px inside it.
constexpr double kArcSpan = 1;
constexpr double kArcWidth = 5;
constexpr double kPointerReach = 7;
constexpr double kPointerBase = 3;

}  // namespace

void TurnClock::paintHand(QPainter& painter, const QRectF& box, int viewSeat, const QColor& color) {
    const QPointF c = box.center();
    const double r = box.width() / 2;
    const double angle = angleFor(viewSeat);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    QPen arc(color, kArcWidth);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt counts angles anticlockwise in 1/16 degree.
    const double startDeg = -(angle - kArcSpan / 2) * 180 / std::numbers::pi;
    painter.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(std::lround(startDeg * 16)),
                    int(std::lround(-kArcSpan * 180 / std::numbers::pi * 16)));
    // u points out toward the seat and v runs across it. The pointer is a triangle with its tip 7
    // px past the ring and a 12 px base 3 px inside it.
    const QPointF u(std::cos(angle), std::sin(angle));
    const QPointF v(-std::sin(angle), std::cos(angle));
    QPainterPath pointer;
    pointer.moveTo(c + u * (r + kPointerReach));
    pointer.lineTo(c + u * (r - kPointerBase) + v * 6);
    pointer.lineTo(c + u * (r - kPointerBase) - v * 6);
    pointer.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.fillPath(pointer, color);
    painter.restore();
}

QRectF TurnClock::handBounds(const QRectF& box, int viewSeat) {
    const QPointF c = box.center();
    const double r = box.width() / 2;
    // Half the arc's width, its round caps and a pixel of smoothing on either side.
    const double grow = kArcWidth / 2 + 2;
    const double angle = angleFor(viewSeat);
    QRectF bounds;
    // Six points are sampled, from both ends and the middle of the arc at the pointer's inner and
    // outer radii. Each is grown by 4.5 px, and the union is returned.
    for (const double a : {angle - kArcSpan / 2, angle, angle + kArcSpan / 2}) {
        const QPointF u(std::cos(a), std::sin(a));
        for (const double radius : {r - kPointerBase, r + kPointerReach}) {
            const QPointF p = c + u * radius;
            bounds |= QRectF(p, QSizeF(0, 0)).adjusted(-grow, -grow, grow, grow);
        }
    }
    return bounds;
}

// Dealing.

namespace {

// How far a card's shadow reaches beyond its box.
double shadowReach(double cardWidth) {
    // For example, a 60 px card casts a shadow reaching 22 px beyond its box.
    return 0.3 * cardWidth + 4;
}

}  // namespace

DealingLayer::DealingLayer(bool rest, qint64 startMs) : _rest(rest), _startMs(startMs) {}

QRectF DealingLayer::bounds(const QRectF& area, int dealerSeat, double cardWidth,
                            qint64 nowMs) const {
    const QSizeF card(cardWidth, CardShell::heightFor(cardWidth));
    const double reach = shadowReach(cardWidth);
    QRectF all;
    for (const auto& flight : flights(dealerSeat, nowMs)) {
        // The bounds are the union of each flying card's box grown by its shadow reach; with no
        // flights they are an empty rect.
        all |= alignRect(area, card, flight.at).adjusted(-reach, -reach, reach, reach);
    }
    return all;
}

std::vector<DealingLayer::Flight> DealingLayer::flightsAt(int n, double v, int dealerSeat) {
    static constexpr std::array<Alignment, 4> kDestination{
        {{0, 0.66}, {0.8, 0.06}, {0, -0.42}, {-0.8, 0.06}}};
    // Card i starts at v = i·stagger and takes share of the progress to land. For n ≥ 2,
    // stagger·(n − 1) is always 0.6, so share is 0.4. With n = 4: stagger is 0.2, card 3 starts at
    // 0.6 and lands at 1.0.
    const double stagger = n < 2 ? 0 : 0.6 / (n - 1);
    const double share = std::clamp(1 - stagger * (n - 1), 0.15, 1.0);
    const Alignment from = sidePoint(dealerSeat);
    std::vector<Flight> flights;
    for (int i = 0; i < n; ++i) {
        // Later cards start later, so the first card not yet started ends the list.
        if (v < i * stagger) break;
        const double p = Ease::clamp01((v - i * stagger) / share);
        // Destinations cycle bottom, right, top, left by the card's index.
        const Alignment to = kDestination[size_t(i % 4)];
        const double k = Ease::outCubic(p);
        // Each card fades over the last 15% of its own flight: at p = 0.925 its opacity is 0.5.
        const double opacity = p < 0.85 ? 1 : std::max(0.0, 1 - (p - 0.85) / 0.15);
        flights.push_back({{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}, opacity});
    }
    return flights;
}

std::vector<DealingLayer::Flight> DealingLayer::flights(int dealerSeat, qint64 nowMs) const {
    // With no start time, progress is 0. Only card 0, if any, shows, resting at the dealer's side.
    return flightsAt(cardCount(), _startMs ? progressAt(nowMs, *_startMs, durationMs()) : 0.0,
                     dealerSeat);
}

void DealingLayer::paint(QPainter& painter, const QRectF& area, const QRectF& visible,
                         int dealerSeat, double cardWidth, qint64 nowMs) const {
    const QSizeF card(cardWidth, CardShell::heightFor(cardWidth));
    const double reach = shadowReach(cardWidth);
    const CardBack back;
    for (const auto& flight : flights(dealerSeat, nowMs)) {
        const QRectF box = alignRect(area, card, flight.at);
        // A card is skipped when it is transparent or when its shadow-grown box misses the visible
        // area.
        if (flight.opacity <= 0 || !visible.intersects(box.adjusted(-reach, -reach, reach, reach)))
            continue;
        painter.setOpacity(flight.opacity);
        back.paint(painter, box);
    }
    // The opacity is reset to 1 directly, not saved and restored.
    painter.setOpacity(1);
}

// Trick.

QPointF TrickLayer::restingPlace(int seat) {
    // A card played by a seat rests 0.62 out toward that seat; any other seat rests at the centre.
    switch (seat) {
        case 0:
            return {0, 0.62};
        case 1:
            return {0.62, 0};
        case 2:
            return {0, -0.62};
        case 3:
            return {-0.62, 0};
        default:
            return {0, 0};
    }
}

namespace {

QPointF toPoint(Alignment a) {
    return {a.x, a.y};
}

}  // namespace

void TrickLayer::retarget(CardState& state, qint64 nowMs) const {
    // Once there is a winner, every card moves to the winner's side point, fades to 0 and shrinks
    // to 0.82 over kCollectMs.
    if (_winner) {
        state.position.retarget(toPoint(sidePoint(*_winner)), nowMs, kCollectMs, &Ease::inOutCubic);
        state.opacity.retarget(0, nowMs, kCollectMs, &Ease::inCubic);
        state.scale.retarget(0.82, nowMs, kCollectMs, &Ease::inOutCubic);
        return;
    }
    // An unsettled card keeps its position, its player's side point, until afterFrame settles it.
    if (state.settled) {
        state.position.retarget(restingPlace(state.seat), nowMs, kSettleMs, &Ease::outCubic);
    }
    state.opacity.retarget(1, nowMs, kSettleMs, &Ease::outCubic);
    state.scale.retarget(1, nowMs, kSettleMs, &Ease::outCubic);
}

void TrickLayer::update(const Trick& trick, std::optional<int> winner, qint64 nowMs) {
    _winner = winner;
    std::vector<CardState> next;
    next.reserve(trick.size());
    for (const auto& played : trick) {
        // Cards are matched by identity, so a card already shown keeps its tweens and settled
        // flag. A new card starts unsettled at its player's side point, and cards no longer in the
        // trick are dropped.
        auto old = std::find_if(_cards.begin(), _cards.end(),
                                [&](const CardState& s) { return s.card == played.card; });
        if (old != _cards.end()) {
            next.push_back(std::move(*old));
            next.back().seat = played.seat;
        } else {
            CardState fresh{played.card, played.seat, false,
                            Tween<QPointF>(toPoint(sidePoint(played.seat)))};
            next.push_back(std::move(fresh));
        }
        retarget(next.back(), nowMs);
    }
    _cards = std::move(next);
}

void TrickLayer::afterFrame(qint64 nowMs) {
    // Cards added by update are settled here and sent toward their resting place. This way their
    // first frame shows them at the side point.
    for (auto& state : _cards) {
        if (state.settled) continue;
        state.settled = true;
        retarget(state, nowMs);
    }
}

bool TrickLayer::animating(qint64 nowMs) const {
    return std::any_of(_cards.begin(), _cards.end(), [&](const CardState& s) {
        // An unsettled card counts as animating even before it moves; scale is not part of the
        // check.
        return !s.settled || s.position.moving(nowMs) || s.opacity.moving(nowMs);
    });
}

void TrickLayer::paint(QPainter& painter, const QRectF& square, double cardWidth,
                       qint64 nowMs) const {
    const QSizeF size(cardWidth, CardShell::heightFor(cardWidth));
    for (const auto& state : _cards) {
        const double opacity = state.opacity.value(nowMs);
        // Cards with an opacity near zero are not drawn.
        if (opacity <= 0.001) continue;
        const QPointF at = state.position.value(nowMs);
        const QRectF box = alignRect(square, size, {at.x(), at.y()});
        const double scale = state.scale.value(nowMs);
        painter.save();
        painter.setOpacity(opacity);
        // The card is scaled about its box centre.
        painter.translate(box.center());
        painter.scale(scale, scale);
        painter.translate(-box.center());
        CardFace(state.card).paint(painter, box);
        painter.restore();
    }
}

QRectF TrickLayer::bounds(const QRectF& square, double cardWidth, qint64 nowMs) const {
    // Scaled cards only shrink about their centres, so the full box holds them.
    const QSizeF size(cardWidth, CardShell::heightFor(cardWidth));
    const double reach = shadowReach(cardWidth);
    QRectF all;
    for (const auto& state : _cards) {
        // The bounds use each card's current position, grown by its shadow reach.
        const QPointF at = state.position.value(nowMs);
        all |= alignRect(square, size, {at.x(), at.y()}).adjusted(-reach, -reach, reach, reach);
    }
    return all;
}

// Bid bubble.

double BidBubble::entry(qint64 nowMs) const {
    // outBack may carry the entry slightly past 1 before it settles.
    return Ease::outBack(progressAt(nowMs, _startMs, kEntryMs));
}

QSizeF BidBubble::size() const {
    // A suit bid is a square chip; any other bid is a pill as wide as its label. Both get padding
    // on every side.
    if (_bid.suit()) return {kChipSide + 2 * kPadding, kChipSide + 2 * kPadding};
    return {BidPill::widthFor(_label) + 2 * kPadding, BidPill::kDefaultHeight + 2 * kPadding};
}

void BidBubble::paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme,
                      qint64 nowMs) const {
    const double opacity = this->opacity(nowMs);
    if (opacity <= 0) return;
    // Drawn anew, its shadow and words took milliseconds: at each scale of its entry, and at
    // rest under every frame of a seat glowing beside it.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPointF corner = box.topLeft() - QPointF(kShadowRoom, kShadowRoom);
    // At rest the cached picture is copied as it is. During entry the same picture is drawn with
    // opacity and scaled about the box centre. The corner is set back by kShadowRoom because the
    // picture includes room for the shadow.
    if (!animating(nowMs)) {
        blitWhole(painter, corner, picture(ratio, theme));
        return;
    }
    painter.save();
    painter.setOpacity(opacity);
    const double scale = this->scale(nowMs);
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(corner, picture(ratio, theme));
    painter.restore();
}

void BidBubble::paintAtRest(QPainter& painter, const QRectF& box, const VorlenTheme& theme) const {
    const double radius = 22.04;
    // The shadow radius is 22.04, capped at half the box height.
    paintShadow(painter, box, std::min(radius, box.height() / 2),
                {QColor(0, 0, 0, 110), 12, {0, 3}});
    const QRectF content = box.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    if (const auto suit = _bid.suit()) {
        SuitBidChip::paint(painter, content, *suit);
    } else {
        // Akwins and pass bids have their own tones; every other bid is high.
        const auto tone = _bid.isAkwins() ? BidPillTone::akwins
                          : _bid.isPass() ? BidPillTone::pass
                                          : BidPillTone::high;
        BidPill::paint(painter, content, _label, tone, theme);
    }
}

QString BidBubble::pictureKey(double ratio, const VorlenTheme& theme) const {
    // The key holds the bid's code, the label, the theme name and the pixel ratio, so each of
    // these gets its own cached picture.
    return QStringLiteral("bid-bubble|%1|%2|%3|%4")
        .arg(QString::fromStdString(_bid.action.code()), _label, theme.name)
        .arg(ratio);
}

QImage BidBubble::picture(double ratio, const VorlenTheme& theme) const {
    return PictureCaches::cached(&PictureCaches::pieces, pictureKey(ratio, theme), [&] {
        // The image covers the bubble plus kShadowRoom on each side, at the device ratio. For
        // example, a 50×30 bubble with 10 px of room at ratio 2 gives a 140×100-pixel image.
        const QSizeF room = size() + QSizeF(2 * kShadowRoom, 2 * kShadowRoom);
        QImage image((room * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        paintAtRest(p, QRectF(QPointF(kShadowRoom, kShadowRoom), size()), theme);
        return image;
    });
}

}  // namespace vorlen
