#pragma once

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include "app/net/account/account_records.h"
#include "app/platform/push_tokens.h"
#include "app/ui/home/home_screen.h"

namespace vorlen {

class Navigator;
class SessionController;
struct AppScope;

// Opens a notification's screen: an invitation to a private table, a friend request or a
// tournament. Nothing without a session, for any other type, or for an invitation without a
// table code or with a seat that is not a number from 0 to 3.
void openNotificationTarget(const AppScope& scope, const PushData& data);

// Where the home screen's actions lead. Actions that need an account send a user without one to
// the sign-in landing; online play asks to create an account, and holds at the play-limit offer
// when today's games are used up. `context` is the root's page: flows that wait stop once it is
// gone, and every flow reads the session again after each wait.
class RootNavigation final : public QObject, public HomeRouter {
    Q_OBJECT
public:
    RootNavigation(const AppScope& scope, QWidget* context);

    // Opens the entry's route; one that needs an account opens the sign-in landing without one.
    void open(HomeEntry entry);

    const AppScope& scope() const override { return _scope; }
    // The sign-in landing over the current route, unless signed in already.
    void pushAuth() override;
    void playOnline() override;
    void openNotification(const AppNotification& notification) override;
    // After a sign-in on an account screen: the session, guest mode off, the account's name
    // for a player without one, back to the home screen and a new account's welcome gifts.
    QCoro::Task<> onAuthenticated(AuthSession session);
    QCoro::Task<> openOnline();
    void promptCreateAccount();
    // Pushes `page` without waiting for it; the navigator owns it.
    void push(QWidget* page) override;

private:
    bool mounted() const;
    Navigator& navigator() const;
    SessionController& session() const;

    const AppScope& _scope;
    QPointer<QWidget> _context;
};

}  // namespace vorlen
