#pragma once

#include "app/net/json.h"
#include "app/net/reply_decoding.h"

namespace vorlen {

// The fields every player record starts with: id, tag, name and picture. The country and the
// city come along too; they are checked and not kept.
template <typename Player>
void decodePlayerIdentity(const Json& object, Player& player) {
    player.id = decode::text(object, "id");
    player.tag = decode::text(object, "tag", decode::TextKind::Name);
    player.displayName = decode::text(object, "displayName", decode::TextKind::Name);
    decode::validateOnly(object, "countryCode", decode::JsonKind::Text);
    decode::validateOnly(object, "city", decode::JsonKind::Text);
    player.avatarUrl = decode::text(object, "avatarUrl");
}

}  // namespace vorlen
