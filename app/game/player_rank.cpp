#include "app/game/player_rank.h"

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
    return "PlayerRank.beginner";
}

}  // namespace vorlen
