/*
 * Holds the fixed tables of purchasable and VIP gifts and looks up an id's emoji or picture path.
 * Both lookups go through findById, which compares the id with each entry's Latin-1 id in table
 * order and returns the first match or null. The two tables are searched separately, so a VIP id
 * never yields an emoji.
 */
#include "app/game/gift_catalogue.h"

#include <algorithm>
#include <array>

namespace vorlen {

namespace {

// Prices also set each gift's rarity in gift_visuals: rose 5 and tea 10 are common, sweet 20 and
// crown 50 rare, camel 100 and car 200 epic.
constexpr std::array<GiftItem, 6> kGifts{{
    {"rose", "🌹", u"Rose", u"وردة", 5},
    {"tea", "🫖", u"Thé", u"أتاي", 10},
    {"sweet", "🍬", u"Bonbon", u"حلوى", 20},
    {"crown", "👑", u"Couronne", u"تاج", 50},
    {"camel", "🐪", u"Chameau", u"جمل", 100},
    {"car", "🚗", u"Voiture", u"سيّارة", 200},
}};

constexpr std::array<VipGiftItem, 3> kVipGifts{{
    {"vip_flower", u"Rose VIP", u"وردةُ VIP", "assets/VIP/gift_flower.png"},
    {"vip_box", u"Coffret VIP", u"صندوقُ VIP", "assets/VIP/gift_box.png"},
    {"vip_pitcher", u"Théière VIP", u"بَراد VIP", "assets/VIP/gift_pitcher.png"},
}};

// Linear search; the pointer refers into a static table and stays valid.
template <typename Item>
const Item* findById(std::span<const Item> items, const QString& id) {
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const Item& item) { return id == QLatin1String(item.id); });
    return it == items.end() ? nullptr : &*it;
}

}  // namespace

std::span<const GiftItem> giftCatalogue() {
    return kGifts;
}
std::span<const VipGiftItem> vipGiftCatalogue() {
    return kVipGifts;
}

std::optional<QString> giftEmoji(const QString& id) {
    if (const auto* item = findById(giftCatalogue(), id)) return QString::fromUtf8(item->emoji);
    return std::nullopt;
}

std::optional<QString> vipGiftAsset(const QString& id) {
    if (const auto* item = findById(vipGiftCatalogue(), id)) return QString::fromUtf8(item->asset);
    return std::nullopt;
}

}  // namespace vorlen
