/*
 * Decodes the store catalogue and the missions and derives display figures from them. Each list
 * reader hands recordList a per-record decoder and that list's cap. The percentages go through
 * percentOf, which works in double so that the differences and quotients of 64-bit members cannot
 * overflow an integer, and clamps the rounded result back into qint64.
 */
#include "app/net/store/store_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/net/reply_decoding.h"

namespace vorlen {
namespace {

// part / whole in percent, rounded halves away from zero; 0 for no whole. Worked in doubles
// and clamped: the members may be anywhere in the 64-bit range.
qint64 percentOf(double part, double whole) {
    // A zero whole gives 0 rather than a division by zero, e.g. a pack whose base is 0.
    if (whole == 0.0) return 0;
    // std::round rounds halves away from zero: 1 of 8 is 12.5, which becomes 13.
    const double percent = std::round(part / whole * 100.0);
    // 2^63 is one past qint64's maximum, so any percent at or above it saturates; -2^63 itself
    // fits in qint64, hence the strict < below.
    if (percent >= 0x1p63) return std::numeric_limits<qint64>::max();
    if (percent < -0x1p63) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(percent);
}

TicketView decodeTicket(const Json& object) {
    return TicketView{.id = decode::text(object, "id"),
                      .price = decode::number(object, "price"),
                      .hours = decode::number(object, "hours")};
}

GiftBundleView decodeGiftBundle(const Json& object) {
    return GiftBundleView{
        .id = decode::text(object, "id"),
        .gift = decode::text(object, "gift"),
        .emoji = decode::text(object, "emoji", decode::TextKind::Name, QStringLiteral("🎁")),
        .qty = decode::number(object, "qty"),
        .price = decode::number(object, "price"),
        .fullPrice = decode::number(object, "fullPrice")};
}

DiamondPackView decodeDiamondPack(const Json& object) {
    // The pack id is checked as text but not kept.
    decode::validateOnly(object, "id", decode::JsonKind::Text);
    return DiamondPackView{.price = decode::number(object, "price"),
                           .base = decode::number(object, "base"),
                           .bonus = decode::number(object, "bonus"),
                           .total = decode::number(object, "total")};
}

VipPlanView decodeVipPlan(const Json& object) {
    return VipPlanView{.id = decode::text(object, "id"),
                       .price = decode::number(object, "price"),
                       .days = decode::number(object, "days"),
                       .monthlyDiamonds = decode::number(object, "monthlyDiamonds")};
}

MissionView decodeMission(const Json& object) {
    return MissionView{.id = decode::text(object, "id"),
                       .period = decode::text(object, "period", QStringLiteral("daily")),
                       .target = decode::number(object, "target"),
                       .progress = decode::number(object, "progress"),
                       .xp = decode::number(object, "xp"),
                       .diamonds = decode::number(object, "diamonds"),
                       .claimed = decode::flag(object, "claimed"),
                       .claimable = decode::flag(object, "claimable")};
}

}  // namespace

qint64 GiftBundleView::discountPct() const {
    // The discount is the saving over the full price, e.g. full 200 and price 150 give 50 / 200 =
    // 25; a price above the full price gives a negative percent.
    return percentOf(static_cast<double>(fullPrice) - static_cast<double>(price),
                     static_cast<double>(fullPrice));
}

qint64 DiamondPackView::bonusPct() const {
    // The bonus is measured against the base, e.g. base 500 and bonus 50 give 10.
    return percentOf(static_cast<double>(bonus), static_cast<double>(base));
}

double MissionView::ratio() const {
    // A zero target gives 0 instead of a division by zero; otherwise the ratio is clamped to [0,
    // 1], so progress 15 of target 10 gives 1.0 and negative progress gives 0.
    if (target == 0) return 0.0;
    return std::clamp(static_cast<double>(progress) / static_cast<double>(target), 0.0, 1.0);
}

QList<TicketView> decodeTickets(const Json& reply) {
    // Each store list passes its own cap constant along with its decoder.
    return decode::recordList(reply, "tickets", decodeTicket, kMostTickets);
}

QList<GiftBundleView> decodeGiftBundles(const Json& reply) {
    return decode::recordList(reply, "bundles", decodeGiftBundle, kMostGiftBundles);
}

QList<DiamondPackView> decodeDiamondPacks(const Json& reply) {
    return decode::recordList(reply, "packs", decodeDiamondPack, kMostDiamondPacks);
}

QList<VipPlanView> decodeVipPlans(const Json& reply) {
    return decode::recordList(reply, "plans", decodeVipPlan, kMostVipPlans);
}

QList<MissionView> decodeMissions(const Json& reply) {
    return decode::recordList(reply, "missions", decodeMission, kMostMissions);
}

}  // namespace vorlen
