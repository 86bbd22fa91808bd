/*
 * Converts account records to and from JSON: a player to an object of seven texts and back, and a
 * sign-in reply to an AuthSession holding the token, the player, the new-account flag and the
 * welcome counts.
 */
#include "app/net/account/account_records.h"

#include "app/net/api_requests.h"

namespace vorlen {

Json AccountPlayer::toJson() const {
    return jsonObject({{"id", jsonText(id)},
                       {"tag", jsonText(tag)},
                       {"phone", jsonText(phone)},
                       {"displayName", jsonText(displayName)},
                       {"countryCode", jsonText(countryCode)},
                       {"city", jsonText(city)},
                       {"avatarUrl", jsonText(avatarUrl)}});
}

AccountPlayer decodeAccountPlayer(const Json& object) {
    // Tag, display name, country code and city are read as TextKind::Name, while id, phone and the
    // avatar path use the default kind.
    return AccountPlayer{.id = decode::text(object, "id"),
                         .tag = decode::text(object, "tag", decode::TextKind::Name),
                         .phone = decode::text(object, "phone"),
                         .displayName = decode::text(object, "displayName", decode::TextKind::Name),
                         .countryCode = decode::text(object, "countryCode", decode::TextKind::Name),
                         .city = decode::text(object, "city", decode::TextKind::Name),
                         .avatarUrl = decode::text(object, "avatarUrl")};
}

AuthSession decodeAuthSession(const Json& reply) {
    auto token = decode::optionalText(reply, "token", decode::TextKind::Whole);
    // The token is checked first, so a reply without it fails on "token" before the player object
    // is read.
    if (!token) throw decode::DecodeError("token", "text");
    AccountPlayer player = decodeAccountPlayer(decode::record(reply, "player"));
    return AuthSession{.token = std::move(*token),
                       .player = std::move(player),
                       .isNew = decode::flag(reply, "isNew"),
                       .welcome = decode::countMap(reply, "welcome")};
}

}  // namespace vorlen
