/*
 * Builds the online game page for a route: the scope, session, optional join and watched table id
 * go straight to OnlineGamePage.
 */
#include "app/ui/online/online_game_page.h"
#include "app/ui/routes.h"

namespace vorlen {

QWidget* makeOnlineGamePage(const AppScope& scope, AuthSession session,
                            std::optional<TableJoin> join, std::optional<QString> watchTableId) {
    return new OnlineGamePage(scope, std::move(session), std::move(join), std::move(watchTableId));
}

}  // namespace vorlen
