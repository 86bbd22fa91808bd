/*
 * Builds the look of a gift from its id. A VIP id is a legendary picture, a catalogue gift takes
 * its rarity from its price, and any other id falls back to a present emoji. The rarity chooses
 * the base effect, scale and arrival sound, then withOverride adds per-id touches through
 * GiftFx::copyWith. giftVisualsFor wraps the result for a GiftFlight, whose total time is the
 * effect's travel plus a fixed arrival.
 */
#include "app/game/gift_visuals.h"

#include <algorithm>

#include "app/game/gift_catalogue.h"

namespace vorlen {

using std::chrono::milliseconds;

namespace {

// Field order: travel, arc, spin, trail dots, burst dots, glow, motion blur, shock ring.
const GiftFx kCommon{milliseconds(1100), 0.30, 0, 10, 8, QColor(0xFF8FE3C0), false, false};
const GiftFx kRare{milliseconds(1320), 0.36, 0, 15, 14, QColor(0xFF7FC4FF), true, false};
const GiftFx kEpic{milliseconds(1680), 0.44, 1.0, 21, 22, QColor(0xFFC79BFF), true, true};
const GiftFx kLegendary{milliseconds(2050), 0.52, 1.5, 27, 30, QColor(0xFFFFD277), true, true};

// Per-gift touches on top of the rarity's effect.
GiftFx withOverride(const QString& id, const GiftFx& fx) {
    // The rose is common (price 5), so it gets the 1100 ms common flight with a higher arc and
    // half a turn of spin.
    if (id == u"rose") return fx.copyWith(QColor(0xFFFF8FB1), {.arc = 0.4, .spin = 0.5});
    if (id == u"tea") return fx.copyWith(QColor(0xFFE0B072), {.arc = 0.24});
    if (id == u"sweet") return fx.copyWith(QColor(0xFFFF9ED8));
    // The crown is rare (price 50), and the rare base has no shock ring, so the override adds one.
    if (id == u"crown") return fx.copyWith(QColor(0xFFFFD277), {.shockRing = true});
    if (id == u"camel") return fx.copyWith(QColor(0xFFE8C79A), {.arc = 0.5, .spin = 0.0});
    // The car is epic (price 200): its flight drops from 1680 to 1250 ms and it does not spin.
    if (id == u"car") {
        return fx.copyWith(QColor(0xFF8FD8FF),
                           {.arc = 0.22, .spin = 0.0, .travel = milliseconds(1250)});
    }
    return fx;
}

// Under 20 is common, 20 to 99 rare, 100 and more epic. A price never gives legendary, which only
// VIP ids get.
GiftRarity rarityForPrice(int price) {
    if (price < 20) return GiftRarity::common;
    if (price < 100) return GiftRarity::rare;
    return GiftRarity::epic;
}

GiftVisuals buildVisuals(const QString& id) {
    GiftArt art;
    GiftRarity rarity;
    // VIP ids are tried first, so they never reach the catalogue lookup.
    if (const auto asset = vipGiftAsset(id)) {
        art = GiftImage{*asset};
        rarity = GiftRarity::legendary;
    } else {
        const auto items = giftCatalogue();
        const auto it = std::find_if(items.begin(), items.end(), [&](const GiftItem& item) {
            return id == QLatin1String(item.id);
        });
        if (it == items.end()) {
            // An unknown id keeps the plain rare effect, 1.15 scale and the ordinary arrival
            // sound. No override is applied.
            return {id,    GiftEmoji{QStringLiteral("🎁")}, 1.15,
                    kRare, GameSound::giftLaunch,          GameSound::giftArrive};
        }
        art = GiftEmoji{QString::fromUtf8(it->emoji)};
        rarity = rarityForPrice(it->price);
    }
    // VIP ids also pass through withOverride, but none of them matches an override, so they keep
    // the legendary effect.
    return {id,
            art,
            giftScaleOf(rarity),
            withOverride(id, giftFxOf(rarity)),
            GameSound::giftLaunch,
            giftArriveSoundOf(rarity)};
}

}  // namespace

// Trail dots, burst dots and motion blur always come from the original. The glow is always
// replaced.
GiftFx GiftFx::copyWith(QColor newGlow, const GiftFxChanges& changes) const {
    GiftFx copy = *this;
    copy.glow = newGlow;
    copy.arc = changes.arc.value_or(arc);
    copy.shockRing = changes.shockRing.value_or(shockRing);
    copy.spin = changes.spin.value_or(spin);
    copy.travel = changes.travel.value_or(travel);
    return copy;
}

const GiftFx& giftFxOf(GiftRarity rarity) {
    switch (rarity) {
        case GiftRarity::common:
            return kCommon;
        case GiftRarity::rare:
            return kRare;
        case GiftRarity::epic:
            return kEpic;
        case GiftRarity::legendary:
            return kLegendary;
    }
    // Reached only by a value outside the enum.
    return kRare;
}

double giftScaleOf(GiftRarity rarity) {
    switch (rarity) {
        case GiftRarity::common:
            return 1.0;
        case GiftRarity::rare:
            return 1.15;
        case GiftRarity::epic:
            return 1.32;
        case GiftRarity::legendary:
            return 1.5;
    }
    return 1.0;
}

GameSound giftArriveSoundOf(GiftRarity rarity) {
    switch (rarity) {
        case GiftRarity::epic:
            return GameSound::giftArriveEpic;
        case GiftRarity::legendary:
            return GameSound::giftArriveLegendary;
        // Common and rare share the ordinary arrival sound.
        default:
            return GameSound::giftArrive;
    }
}

std::shared_ptr<const GiftVisuals> giftVisualsFor(const QString& id) {
    return std::make_shared<const GiftVisuals>(buildVisuals(id));
}

// Worked example: a common gift travels 1100 ms out of 1100 + 900 = 2000, giving 0.55; the car
// gives 1250 / 2150 ≈ 0.58. The max with 1 keeps the division defined for a zero total. visuals
// must be set.
double GiftFlight::travelFraction() const {
    using std::chrono::microseconds;
    const auto travelUs = std::chrono::duration_cast<microseconds>(visuals->fx.travel).count();
    const auto totalUs = std::chrono::duration_cast<microseconds>(total()).count();
    return static_cast<double>(travelUs) / static_cast<double>(std::max<long long>(totalUs, 1));
}

}  // namespace vorlen
