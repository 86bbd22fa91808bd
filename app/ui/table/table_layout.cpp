/*
 * Turns the table's inputs and area size into a TableLayout: first the shared sizes, each a
 * clamped fraction of width or height, then one Placement per row saying whether it shows, the
 * area it aligns in and, when its size is known here, its box. Rows sized by their content get an
 * empty box and are placed later through place(). Alignments run from -1 to 1 on each axis, mapped
 * by alignRect and alignPoint. Gift seats are decided before the seats are sized, since a gift
 * button widens or lengthens a seat box.
 */
#include "app/ui/table/table_layout.h"

#include <algorithm>
#include <cmath>

#include "app/ui/table/hand_fan_metrics.h"
#include "app/ui/table/table_fans.h"
#include "app/ui/table/table_inputs.h"
#include "app/ui/vip/vip_room.h"

namespace vorlen {

double TableMetrics::seatSize(double w, double h) {
    // w = 390, h = 844: min(60, 50.6) = 50.6, raised to 54.
    return std::clamp(std::min(w / 6.5, 0.06 * h), 54.0, 78.0);
}

double TableMetrics::bidChipSide(double w, double h) {
    return std::clamp(std::min(w / 10, 0.075 * h), 46.0, 76.0);
}

QRectF alignRect(const QRectF& area, QSizeF size, Alignment align) {
    // -1 puts the box at the area's start and 1 at its end: width 400, box 100, x = 0 gives left +
    // 150.
    const double x = area.left() + (align.x + 1) / 2 * (area.width() - size.width());
    const double y = area.top() + (align.y + 1) / 2 * (area.height() - size.height());
    return {x, y, size.width(), size.height()};
}

QPointF alignPoint(const QRectF& area, Alignment align) {
    return {area.left() + (align.x + 1) / 2 * area.width(),
            area.top() + (align.y + 1) / 2 * area.height()};
}

double handReach(const HandFanMetrics& fan) {
    double reach = 0;
    const double w = fan.cardWidth;
    for (int i = 0; i < fan.count; ++i) {
        // A card turns about its bottom centre: its upper corner rises past its height.
        const double a = std::abs(fan.angle(i));
        // A flat card reaches bottom(i) + 1.4w; an empty fan reaches 0.
        reach = std::max(reach, fan.bottom(i) + 1.4 * w * std::cos(a) + w / 2 * std::sin(a));
    }
    return reach;
}

QSizeF SeatBox::size(double s, bool atBottom, bool hasButton) {
    const double top = plateHeight(s) + 0.08 * s;
    if (!hasButton) return {2 * s, top + s};
    // The bottom seat's button sits beside the disc, and the width leaves room for one on each
    // side: s = 60 gives 129.6 by 100.8.
    if (atBottom) return {std::max(2 * s, s + 2 * (0.12 * s + buttonSide(s))), top + s};
    // Elsewhere the button goes under the disc: s = 60 gives 120 by 134.4.
    return {2 * s, top + s + 0.1 * s + buttonSide(s)};
}

TableRow TableLayout::seatRow(int viewSeat) {
    switch (viewSeat) {
        case 0:
            return TableRow::seat0;
        case 1:
            return TableRow::seat1;
        case 2:
            return TableRow::seat2;
        // Any seat outside 0 to 2 maps to seat 3.
        default:
            return TableRow::seat3;
    }
}

TableRow TableLayout::fanRow(int viewSeat) {
    if (viewSeat == 1) return TableRow::rightFan;
    if (viewSeat == 3) return TableRow::leftFan;
    return TableRow::partnerFan;
}

std::vector<int> giftTargetSeats(const TableInputs& inputs) {
    std::vector<int> seats;
    if (!inputs.seatPlayerIds) return seats;
    // Only seats whose id entry holds a value count; a seat past the list's end counts as empty.
    for (int k = inputs.spectating ? 0 : 1; k < 4; ++k) {
        if (seatEntry(*inputs.seatPlayerIds, k)) seats.push_back(k);
    }
    return seats;
}

bool seatHasGiftButton(const TableInputs& inputs, int viewSeat) {
    if (!inputs.allowed.sendGift) return false;
    // The own seat gets a button even when no one can receive a gift.
    if (viewSeat == 0) return true;
    const auto targets = giftTargetSeats(inputs);
    return std::find(targets.begin(), targets.end(), viewSeat) != targets.end();
}

namespace {

constexpr int kFullHand = 8;
constexpr double kAboveHand = 6;

// A layer aligned in the whole area at `align`, with a box of known size.
Placement aligned(const QRectF& area, Alignment align, QSizeF size, bool shown) {
    return {shown, area, align, alignRect(area, size, align)};
}

// A layer aligned in the whole area, sized by its content.
Placement anchored(const QRectF& area, Alignment align, bool shown) {
    return {shown, area, align, {}};
}

QSizeF fanSize(const TableInputs& inputs, int seat, double d) {
    const auto& view = inputs.view;
    // Revealed hands replace the counts; both lists must reach index `seat`.
    if (view.revealedHands) return RevealFan{(*view.revealedHands)[size_t(seat)], d}.size();
    return PivotFan{view.handCounts[size_t(seat)], d}.size();
}

}  // namespace

TableLayout layoutTable(const TableInputs& inputs, QSizeF size) {
    const auto& view = inputs.view;
    const double w = size.width();
    const double h = size.height();
    const QRectF all(QPointF(0, 0), size);

    TableLayout l;
    l.size = size;
    // w = 390, h = 844: min(79.6, 109.7, 150) = 79.6.
    l.handCardWidth = std::min({w / 4.9, 0.13 * h, 150.0});
    l.opponentCardWidth = std::min({w / 11, 0.055 * h, 70.0});
    l.seatSize = TableMetrics::seatSize(w, h);
    const auto fan =
        HandFanMetrics::fit(int(view.myHand.size()), std::max(0.0, w - 52), l.handCardWidth);
    l.handFanHeight = fan.height();  // also for an empty hand, so the controls keep their place
    l.vipInset = inputs.vip ? VipRoom::inset(std::min(w, h)) : 0;
    const double i = l.vipInset;
    // The geometry is measured inside the inset, so uses on the full area add i back.
    l.geometry = TableGeometry::of(QSizeF(w - 2 * i, h - 2 * i),
                                   inputs.vip ? TableConfig::vip() : TableConfig::normal());
    l.trickWellSize = std::min(0.44 * w, 0.29 * h);
    l.trickSide = std::min(0.66 * w, 0.44 * h);
    l.trickCardWidth = 0.92 * l.handCardWidth;
    l.bidChipSide = TableMetrics::bidChipSide(w, h);
    // The outer height is h − 2i, so this is h − (bandTop + i): the band's top in full-area
    // coordinates, counted up from the bottom.
    l.turnBarBottom = l.geometry.outer.height() - l.geometry.flagBottomBandTop() + i;

    const double s = l.seatSize;
    const double d = l.opponentCardWidth;
    const double F = l.handFanHeight;
    const double B = l.turnBarBottom;
    const double feltSide = i + l.geometry.felt.left();
    const bool dealing = view.phase == GamePhase::dealing;
    const bool done = view.phase == GamePhase::done;
    const bool hasResult = inputs.result.has_value();
    for (int k = 0; k < 4; ++k) l.giftButtons[size_t(k)] = seatHasGiftButton(inputs, k);
    // Only view seat 0 is laid out as the bottom seat.
    auto seatSize = [&](int k) { return SeatBox::size(s, k == 0, l.giftButtons[size_t(k)]); };
    auto row = [&](TableRow r) -> Placement& { return l.rows[size_t(r)]; };

    row(TableRow::felt) = {true, all, {}, all.adjusted(i, i, -i, -i)};
    row(TableRow::plaque) = anchored(all, {0, -0.94}, true);
    // The face-down fans hide while dealing.
    row(TableRow::partnerFan) = aligned(all, {0, -0.42}, fanSize(inputs, 2, d), !dealing);
    row(TableRow::seat2) = aligned(all, {0, -0.68}, seatSize(2), true);
    row(TableRow::rightFan) = aligned(all, {0.8, 0.06}, fanSize(inputs, 1, d), !dealing);
    row(TableRow::seat1) = aligned(all, {0.99, -0.04}, seatSize(1), true);
    row(TableRow::leftFan) = aligned(all, {-0.8, 0.06}, fanSize(inputs, 3, d), !dealing);
    row(TableRow::seat3) = aligned(all, {-0.99, -0.04}, seatSize(3), true);

    // By view seat, each bubble sits between its seat and the centre.
    static constexpr std::array<Alignment, 4> kBubbleAt{
        {{0, 0.3}, {0.52, 0.04}, {0, -0.3}, {-0.52, 0.04}}};
    bool anyBubble = false;
    for (size_t k = 0; k < 4; ++k) {
        const bool shown = view.seatBids[k].has_value();
        anyBubble = anyBubble || shown;
        l.bidBubbles[k] = anchored(all, kBubbleAt[k], shown);
    }
    // The shared row shows when any seat has a bid; each bubble keeps its own placement.
    row(TableRow::bidBubbles) = anchored(all, {}, anyBubble);

    const QSizeF well(l.trickWellSize, l.trickWellSize);
    row(TableRow::trickWell) = aligned(all, {}, well, true);
    // The clock shares the well's box and hides once the game is done.
    row(TableRow::turnClock) = aligned(all, {}, well, !done);
    row(TableRow::trick) = aligned(all, {}, QSizeF(l.trickSide, l.trickSide), true);
    // The own seat stands at its place unless a full hand would cover it; then it stands just
    // above the hand, where the gift button and the name plate stay in sight.
    const QRectF aboveBottom(0, 0, w, h - 8);
    // This is measured for a full hand, not the one held, so the own seat does not move as cards
    // are played; h = 844 starts from 836.
    l.handTop = aboveBottom.bottom() -
                handReach(HandFanMetrics::fit(kFullHand, std::max(0.0, w - 52), l.handCardWidth));
    // Hidden whenever a bid bar record is present.
    row(TableRow::seat0) = aligned(all, {0, 0.56}, seatSize(0), !inputs.bidBar);
    if (QRectF& own = row(TableRow::seat0).rect; own.bottom() > l.handTop - kAboveHand) {
        // The max keeps the seat's top at or below the area's top: handTop 600 puts its bottom at
        // 594.
        own.moveBottom(std::max(own.height(), l.handTop - kAboveHand));
    }

    const QSizeF fanBox = fan.count > 0 ? QSizeF(fan.width(), fan.height()) : QSizeF();
    row(TableRow::handFan) = aligned(aboveBottom, {0, 1}, fanBox, !dealing);

    // The area starts 6 past the felt's left edge and stops 30 above the hand fan's height, so the
    // button sits bottom-left above the hand.
    const QRectF reactionArea(feltSide + 6, 0, w - feltSide - 6, h - F - 30);
    row(TableRow::reactionButton) = {
        inputs.allowed.react && !view.myFoujaClaim && !hasResult && !inputs.bidBar,
        reactionArea,
        {-1, 1},
        alignRect(reactionArea, QSizeF(kRoundButtonSide, kRoundButtonSide), {-1, 1})};
    // The mirror of the reaction area, for the bottom-right corner.
    const QRectF foujaArea(0, 0, w - feltSide - 6, h - F - 30);
    row(TableRow::foujaButton) =
        anchored(foujaArea, {1, 1}, view.canAccuseFouja && inputs.allowed.fouja);

    const QSizeF toolButton(kToolButtonSide, kToolButtonSide);
    // Without chat the controls get an empty box and stay hidden.
    row(TableRow::tableControls) = aligned(
        all, {0.99, 0.28}, inputs.allowed.chat ? toolButton : QSizeF(), inputs.allowed.chat);
    const QRectF leaveArea(12, 10, w - 12, h - 10);
    row(TableRow::leaveButton) = aligned(leaveArea, {-1, -1}, toolButton, true);

    row(TableRow::foujaClaim) = {view.myFoujaClaim, all, {}, all};
    // Shows when a claim exists that is not the viewer's own.
    row(TableRow::foujaFreeze) = {
        view.foujaClaimBy.has_value() && !view.myFoujaClaim, all, {}, all};

    // 40 in from each side, its bottom B up from the area's bottom.
    const QRectF barArea(40, 0, w - 80, h - B);
    row(TableRow::turnBar) =
        aligned(barArea, {0, 1}, QSizeF(w - 80, 5), view.yourTurn && view.turnDuration.has_value());
    row(TableRow::turnCue) =
        anchored(QRectF(0, 0, w, h - B - 12), {0, 1}, !hasResult && !view.myFoujaClaim);
    row(TableRow::dealing) = {dealing, all, {}, all};
    // Sits 10 above the hand fan's height; shown only with a bid bar record and bidding allowed.
    row(TableRow::bidBar) =
        anchored(QRectF(0, 0, w, h - F - 10), {0, 1}, inputs.bidBar && inputs.allowed.bid);
    row(TableRow::resultPanel) = {hasResult, all, {}, all};
    row(TableRow::giftFlight) = {inputs.giftFlight.has_value(), all, {}, all};
    return l;
}

}  // namespace vorlen
