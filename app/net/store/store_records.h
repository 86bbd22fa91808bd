#pragma once

#include <QList>
#include <QString>

#include "app/net/json.h"

namespace vorlen {

// A play pass on sale. Prices are whole diamonds.
struct TicketView {
    QString id = {};  // sent back by buyTicket
    qint64 price = 0;
    qint64 hours = 0;  // length of the pass

    friend bool operator==(const TicketView&, const TicketView&) = default;
};

// A bundle of one gift at a reduced price.
struct GiftBundleView {
    QString id = {};    // sent back by buyGiftBundle
    QString gift = {};  // gift id of the catalogue
    QString emoji = QStringLiteral("🎁");
    qint64 qty = 0;
    qint64 price = 0;
    qint64 fullPrice = 0;  // the same gifts bought one by one

    // The saving in percent, rounded halves away from zero; 0 without a full price.
    qint64 discountPct() const;

    friend bool operator==(const GiftBundleView&, const GiftBundleView&) = default;
};

// A pack of diamonds, shown for information only.
struct DiamondPackView {
    qint64 price = 0;  // in ouguiya
    qint64 base = 0;
    qint64 bonus = 0;
    qint64 total = 0;

    // The bonus in percent of the base, rounded halves away from zero; 0 without a base.
    qint64 bonusPct() const;

    friend bool operator==(const DiamondPackView&, const DiamondPackView&) = default;
};

// A VIP membership plan.
struct VipPlanView {
    QString id = {};  // sent back by subscribeVip
    qint64 price = 0;
    qint64 days = 0;
    qint64 monthlyDiamonds = 0;

    friend bool operator==(const VipPlanView&, const VipPlanView&) = default;
};

// One mission of the player.
struct MissionView {
    QString id = {};  // sent back by claimMission
    QString period = QStringLiteral("daily");
    qint64 target = 0;
    qint64 progress = 0;
    qint64 xp = 0;
    qint64 diamonds = 0;
    bool claimed = false;
    bool claimable = false;

    // progress / target within 0..1; 0 without a target.
    double ratio() const;

    friend bool operator==(const MissionView&, const MissionView&) = default;
};

// The most of each list kept from a reply, in the order received. A store offers a handful of
// each and the missions catalogue has a dozen entries; these bounds are far past that, and a
// reply beyond them is cut so that a broken server cannot make a screen build thousands of rows.
inline constexpr qsizetype kMostTickets = 50;
inline constexpr qsizetype kMostGiftBundles = 100;
inline constexpr qsizetype kMostDiamondPacks = 50;
inline constexpr qsizetype kMostVipPlans = 20;
inline constexpr qsizetype kMostMissions = 100;

// The list replies of the store: "tickets", "bundles", "packs", "plans" and "missions".
QList<TicketView> decodeTickets(const Json& reply);
QList<GiftBundleView> decodeGiftBundles(const Json& reply);
QList<DiamondPackView> decodeDiamondPacks(const Json& reply);
QList<VipPlanView> decodeVipPlans(const Json& reply);
QList<MissionView> decodeMissions(const Json& reply);

}  // namespace vorlen
