/*
 * Route factory: builds a new LeaderboardScreen for the given scope, with no parent.
 */
#include "app/ui/leaderboard/leaderboard_screen.h"
#include "app/ui/routes.h"

namespace vorlen {

QWidget* makeLeaderboardScreen(const AppScope& scope) {
    return new LeaderboardScreen(scope);
}

}  // namespace vorlen
