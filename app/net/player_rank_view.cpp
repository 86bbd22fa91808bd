#include "app/net/player_rank_view.h"

#include <algorithm>
#include <climits>

#include "app/net/reply_decoding.h"

namespace vorlen {
namespace {

int clampedInt(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

}  // namespace

PlayerRankView decodePlayerRankView(const Json& object) {
    PlayerRankView rank;
    rank.tier = decode::text(object, "tier");
    rank.title = decode::text(object, "title");
    rank.emoji = decode::text(object, "emoji");
    rank.placed = decode::flag(object, "placed");
    rank.remaining = clampedInt(decode::number(object, "remaining"));
    rank.progress = decode::fraction(object, "progress");
    if (const auto nextAt = decode::optionalNumber(object, "nextAt")) {
        rank.nextAt = clampedInt(*nextAt);
    }
    rank.nextTitle = decode::text(object, "nextTitle");
    return rank;
}

std::optional<PlayerRankView> decodeOptionalRank(const Json& object, std::string_view key) {
    const Json* rank = decode::optionalRecord(object, key);
    if (!rank) return std::nullopt;
    return decodePlayerRankView(*rank);
}

}  // namespace vorlen
