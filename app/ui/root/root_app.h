#pragma once

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <memory>

#include "app/net/live/table_event.h"

namespace vorlen {

class AppBoot;
class AppFrame;
class PresenceLink;
class RootPage;
class WindowForeground;

// The application around the screens of one window: the start-up steps, the presence link tied
// to the session and to the window being in the foreground, the invitations that arrive on it,
// and the root page as the navigator's first route.
class RootApp final : public QObject {
    Q_OBJECT
public:
    RootApp(QWidget& window, AppFrame& frame);
    // With the presence link to use (a test's).
    RootApp(QWidget& window, AppFrame& frame, std::unique_ptr<PresenceLink> presence);
    ~RootApp() override;

    RootPage& page() const;
    PresenceLink& presence() const { return *_presence; }
    AppBoot& boot() const { return *_boot; }
    bool inviteOpen() const { return _inviteOpen; }

private:
    void syncPresence();
    void syncTitle();
    void showInvite(const InviteEvent& invite);
    QCoro::Task<> inviteFlow(InviteEvent invite);
    void foregroundChanged(bool foreground);

    QWidget& _window;
    AppFrame& _frame;
    std::unique_ptr<PresenceLink> _presence;
    std::unique_ptr<AppBoot> _boot;
    WindowForeground* _foreground;
    QPointer<RootPage> _page;
    bool _inviteOpen = false;
    bool _wasForeground = false;
};

}  // namespace vorlen
