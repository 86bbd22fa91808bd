/*
 * Route factories for the three store screens: each builds a new screen bound to the given scope
 * and session and returns the raw widget, so the caller takes ownership.
 */
#include "app/ui/routes.h"

#include "app/ui/store/missions_screen.h"
#include "app/ui/store/store_screen.h"
#include "app/ui/store/vip_screen.h"

namespace vorlen {

QWidget* makeStoreScreen(const AppScope& scope, SessionController& session) {
    return new StoreScreen(scope, session);
}

QWidget* makeMissionsScreen(const AppScope& scope, SessionController& session) {
    return new MissionsScreen(scope, session);
}

QWidget* makeVipScreen(const AppScope& scope, SessionController& session) {
    return new VipScreen(scope, session);
}

}  // namespace vorlen
