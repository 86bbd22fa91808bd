/*
 * Reads a server rank badge from JSON through the shared decode rules, saturating counts into int
 * range.
 */
#include "app/net/player_rank_view.h"

#include <algorithm>
#include <limits>

#include "app/net/reply_decoding.h"

namespace vorlen {
namespace {

// Saturates rather than wraps: 3000000000 becomes 2147483647, and a large negative becomes
// INT_MIN.
int clampToInt(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

}  // namespace

std::optional<PlayerRankView> readPlayerRankView(const Json* value) {
    // A null pointer covers an absent member; a JSON null reads the same.
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_object()) throw decode::DecodeError("rank", "an object");
    const Json& o = *value;
    // Read apart so that an absent or null nextAt stays none rather than taking the number default
    // of 0.
    const auto nextAt = decode::optionalNumber(o, "nextAt");
    return PlayerRankView{.tier = decode::text(o, "tier", decode::TextKind::Name),
                          .title = decode::text(o, "title", decode::TextKind::Title),
                          .emoji = decode::text(o, "emoji", decode::TextKind::Name),
                          .placed = decode::flag(o, "placed"),
                          .remaining = clampToInt(decode::number(o, "remaining")),
                          .progress = decode::fraction(o, "progress"),
                          .nextAt = nextAt ? std::optional(clampToInt(*nextAt)) : std::nullopt,
                          .nextTitle = decode::text(o, "nextTitle", decode::TextKind::Title)};
}

}  // namespace vorlen
