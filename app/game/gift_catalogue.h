#pragma once

#include <QString>

#include <optional>
#include <span>

#include "app/l10n/app_localizations.h"

namespace vorlen {

// A gift that can be bought with diamonds; `price` is per recipient.
struct GiftItem {
    const char* id;
    const char* emoji;
    const char16_t* french;
    const char16_t* arabic;
    int price;

    QString label(const AppLocalizations& l10n) const { return tr2(l10n, french, arabic); }
};

// A gift of the VIP membership, drawn from a picture among the assets.
struct VipGiftItem {
    const char* id;
    const char16_t* french;
    const char16_t* arabic;
    const char* asset;

    QString label(const AppLocalizations& l10n) const { return tr2(l10n, french, arabic); }
};

// The purchasable gifts, in the order every screen lists them.
std::span<const GiftItem> giftCatalogue();
// The VIP gifts, in their display order.
std::span<const VipGiftItem> vipGiftCatalogue();

// The emoji of a catalogue gift; nothing for any other id (VIP ids included).
std::optional<QString> giftEmoji(const QString& id);
// The picture path of a VIP gift; nothing for any other id. Paths only ever come from the fixed
// table above, never from the id itself.
std::optional<QString> vipGiftAsset(const QString& id);

}  // namespace vorlen
