/*
 * Builds the friends and notifications screens from the app scope. The callback for opening a
 * notification is moved into its screen.
 */
#include "app/ui/community/friends_screen.h"
#include "app/ui/community/notifications_screen.h"
#include "app/ui/routes.h"

namespace vorlen {

QWidget* makeFriendsScreen(const AppScope& scope) {
    return new FriendsScreen(scope);
}

QWidget* makeNotificationsScreen(const AppScope& scope,
                                 std::function<void(const AppNotification&)> onOpen) {
    return new NotificationsScreen(scope, std::move(onOpen));
}

}  // namespace vorlen
