/*
 * Defines the offline game's log category, named "vorlen.offline.game".
 */
#include "app/game/offline/offline_game_log.h"

namespace vorlen {

Q_LOGGING_CATEGORY(lcOfflineGame, "vorlen.offline.game")

}  // namespace vorlen
