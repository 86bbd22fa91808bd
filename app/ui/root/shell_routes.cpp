/*
 * Builds the landing, settings and about screens. The landing comes from a temporary AccountRoutes
 * that receives the sign-in callback.
 */
#include "app/ui/routes.h"

#include "app/net/api_client.h"
#include "app/ui/account/landing_screen.h"
#include "app/ui/settings/about_screen.h"
#include "app/ui/settings/settings_screen.h"

namespace vorlen {

QWidget* makeAuthLandingScreen(const AppScope& scope, const ApiClient& api,
                               OnAuthenticated onAuthenticated) {
    // The AccountRoutes object ends with this statement; only the returned widget remains.
    return AccountRoutes(scope, api, std::move(onAuthenticated)).landing();
}

QWidget* makeSettingsScreen(const AppScope& scope) {
    return new SettingsScreen(scope);
}

QWidget* makeAboutScreen(const AppScope& scope) {
    return new AboutScreen(scope);
}

}  // namespace vorlen
