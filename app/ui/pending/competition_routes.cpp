/*
 * The tournaments route as a placeholder page; the poll interval is kept in its arguments under
 * "pollEveryMs" as whole milliseconds, so the route's input can be checked.
 */
#include "app/ui/routes.h"

#include "app/ui/pending/pending_page.h"

namespace vorlen {

QWidget* makeTournamentsScreen(const AppScope& scope, std::chrono::milliseconds pollEvery) {
    return new PendingPage(scope, QStringLiteral("TournamentsScreen"), u"Tournois", u"البطولات",
                           {{QStringLiteral("pollEveryMs"), qint64(pollEvery.count())}});
}

}  // namespace vorlen
