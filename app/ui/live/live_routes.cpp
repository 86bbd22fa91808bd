/*
 * Route factory: builds a new LiveTablesScreen for the given scope, with no parent.
 */
#include "app/ui/live/live_tables_screen.h"
#include "app/ui/routes.h"

namespace vorlen {

QWidget* makeLiveTablesScreen(const AppScope& scope) {
    return new LiveTablesScreen(scope);
}

}  // namespace vorlen
