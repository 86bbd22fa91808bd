/*
 * The online game route as a placeholder page that records what it was opened with.
 */
#include "app/ui/routes.h"

#include "app/ui/pending/pending_page.h"

namespace vorlen {

QWidget* makeOnlineGamePage(const AppScope& scope, AuthSession session,
                            std::optional<TableJoin> join, std::optional<QString> watchTableId) {
    // The player id is always present; joinCode and joinSeat are added together only for a join,
    // and watchTableId only when given, so an absent option leaves no key rather than an empty
    // value.
    QVariantMap arguments{{QStringLiteral("player"), session.player.id}};
    if (join) {
        arguments.insert(QStringLiteral("joinCode"), join->code);
        arguments.insert(QStringLiteral("joinSeat"), join->seat);
    }
    if (watchTableId) arguments.insert(QStringLiteral("watchTableId"), *watchTableId);
    return new PendingPage(scope, QStringLiteral("OnlineGamePage"), u"Jouer en ligne",
                           u"اللعب أونلاين", arguments);
}

}  // namespace vorlen
