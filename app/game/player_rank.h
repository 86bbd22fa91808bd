#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace vorlen {

class AppLocalizations;

// The rank tier shown on a seat, derived from a rating.
enum class PlayerRank : std::uint8_t { beginner, pro, expert, legend };

// Below 950 beginner, below 1150 pro, below 1400 expert, else legend.
constexpr PlayerRank playerRankForRating(int rating) {
    if (rating < 950) return PlayerRank::beginner;
    if (rating < 1150) return PlayerRank::pro;
    if (rating < 1400) return PlayerRank::expert;
    return PlayerRank::legend;
}

// "PlayerRank.beginner", …
std::string_view debugName(PlayerRank rank);

// The tier's name in the language of `l10n`.
QString rankLabel(const AppLocalizations& l10n, PlayerRank rank);

}  // namespace vorlen
