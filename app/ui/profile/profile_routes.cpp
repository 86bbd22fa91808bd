/*
 * Factory for the profile route: builds a ProfileScreen and hands it the sign-in callback.
 */
#include "app/ui/profile/profile_screen.h"
#include "app/ui/routes.h"

namespace vorlen {

QWidget* makeProfileScreen(const AppScope& scope, std::function<void()> onSignIn) {
    return new ProfileScreen(scope, std::move(onSignIn));
}

}  // namespace vorlen
