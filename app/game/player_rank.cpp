/*
 * Names each PlayerRank, either as a fixed debug string or as a label in the French or Arabic of a
 * given localisation.
 */
#include "app/game/player_rank.h"

#include "app/l10n/app_localizations.h"

namespace vorlen {

std::string_view debugName(PlayerRank rank) {
    switch (rank) {
        case PlayerRank::beginner:
            return "PlayerRank.beginner";
        case PlayerRank::pro:
            return "PlayerRank.pro";
        case PlayerRank::expert:
            return "PlayerRank.expert";
        case PlayerRank::legend:
            return "PlayerRank.legend";
    }
    // This is reached only for a value outside the four enumerators, such as a cast integer, and
    // falls back to the beginner name.
    return "PlayerRank.beginner";
}

QString rankLabel(const AppLocalizations& l10n, PlayerRank rank) {
    switch (rank) {
        case PlayerRank::beginner:
            return tr2(l10n, u"Débutant", u"مبتدئ");
        case PlayerRank::pro:
            return tr2(l10n, u"Confirmé", u"محترف");
        case PlayerRank::expert:
            return tr2(l10n, u"Expert", u"خبير");
        case PlayerRank::legend:
            return tr2(l10n, u"Légende", u"أسطوريّ");
    }
    // For the same out-of-range case as debugName, the label is an empty string.
    return {};
}

}  // namespace vorlen
