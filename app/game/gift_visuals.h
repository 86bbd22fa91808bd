#pragma once

#include <QColor>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

#include "app/sfx/game_sound.h"

namespace vorlen {

enum class GiftRarity { common, rare, epic, legendary };

// The picture of a gift in flight: an emoji, or a picture among the assets.
struct GiftEmoji {
    QString emoji;
    friend bool operator==(const GiftEmoji&, const GiftEmoji&) = default;
};
struct GiftImage {
    QString asset;
    friend bool operator==(const GiftImage&, const GiftImage&) = default;
};
using GiftArt = std::variant<GiftEmoji, GiftImage>;

// The values a per-gift override may replace in a GiftFx.
struct GiftFxChanges {
    std::optional<double> arc = std::nullopt;
    std::optional<bool> shockRing = std::nullopt;
    std::optional<double> spin = std::nullopt;
    std::optional<std::chrono::milliseconds> travel = std::nullopt;
};

// How a gift flies: its timing, curve and the effects drawn around it.
struct GiftFx {
    std::chrono::milliseconds travel;
    double arc;   // control point height above the midpoint, as a share of the distance
    double spin;  // full turns during the flight; 0 only leans into the direction of travel
    int trailDots;
    int burstDots;
    QColor glow;
    bool motionBlur;
    bool shockRing;

    // A copy with another glow and any of the named values replaced.
    GiftFx copyWith(QColor newGlow, const GiftFxChanges& changes = {}) const;

    friend bool operator==(const GiftFx&, const GiftFx&) = default;
};

// The effect, picture scale and arrival sound of each rarity.
const GiftFx& giftFxOf(GiftRarity rarity);
double giftScaleOf(GiftRarity rarity);
GameSound giftArriveSoundOf(GiftRarity rarity);

// The look of one gift id.
struct GiftVisuals {
    QString id;
    GiftArt art;
    double scale;
    GiftFx fx;
    GameSound launchSound;
    GameSound arriveSound;

    friend bool operator==(const GiftVisuals&, const GiftVisuals&) = default;
};

// The look of any gift id from the server. Never fails: an unknown id flies as a wrapped present
// with the rare effect. Made afresh on each call (ids come from the server: nothing of them is
// kept), the same id always looks the same.
std::shared_ptr<const GiftVisuals> giftVisualsFor(const QString& id);

// One gift animation at a table.
struct GiftFlight {
    int id = 0;  // running number; the flight layer restarts when it changes
    std::optional<int> fromSeat = std::nullopt;  // absent for a gift from the stands
    int toSeat = 0;
    QString fromName = {};
    QString toName = {};
    std::shared_ptr<const GiftVisuals> visuals;

    static constexpr std::chrono::milliseconds kArrival{900};

    // Travel plus the arrival effect.
    std::chrono::milliseconds total() const { return visuals->fx.travel + kArrival; }
    // The share of `total` spent travelling, between 0 and 1.
    double travelFraction() const;
};

}  // namespace vorlen
