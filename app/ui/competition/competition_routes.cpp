/*
 * Builds the tournaments screen from the app scope, with the interval at which it polls.
 */
#include "app/ui/competition/tournaments_screen.h"
#include "app/ui/routes.h"

namespace vorlen {

QWidget* makeTournamentsScreen(const AppScope& scope, std::chrono::milliseconds pollEvery) {
    return new TournamentsScreen(scope, pollEvery);
}

}  // namespace vorlen
