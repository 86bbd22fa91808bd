#include "app/ui/leaderboard/leaderboard_screen.h"
#include "app/ui/live/live_tables_screen.h"
#include "app/ui/profile/profile_screen.h"
#include "app/ui/routes.h"

namespace vorlen {

QWidget* makeProfileScreen(const AppScope& scope, std::function<void()> onSignIn) {
    return new ProfileScreen(scope, std::move(onSignIn));
}

QWidget* makeLeaderboardScreen(const AppScope& scope) {
    return new LeaderboardScreen(scope);
}

QWidget* makeLiveTablesScreen(const AppScope& scope) {
    return new LiveTablesScreen(scope);
}

}  // namespace vorlen
