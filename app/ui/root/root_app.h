#pragma once

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include "app/core/scheduler.h"
#include "app/net/live/table_event.h"
#include "app/platform/push_tokens.h"

namespace vorlen {

class AppBoot;
class AppFrame;
class PresenceLink;
class RootPage;
class WindowForeground;

// The application around the screens of one window: the start-up steps, the presence link tied
// to the session and to the window being in the foreground, the invitations that arrive on it,
// the screens of tapped push messages, and the root page as the navigator's first route. Its owner
// ends it before the frame's screens, and keeps the boot steps and the presence link until after
// them.
class RootApp final : public QObject {
    Q_OBJECT
public:
    RootApp(QWidget& window, AppFrame& frame, AppBoot& boot, PresenceLink& presence,
            PushTokens& push);
    ~RootApp() override;

    RootPage& page() const;
    PresenceLink& presence() const { return _presence; }
    AppBoot& boot() const { return _boot; }
    bool inviteOpen() const { return _inviteOpen; }

private:
    void syncPresence();
    void syncTitle();
    void showInvite(const InviteEvent& invite);
    QCoro::Task<> inviteFlow(InviteEvent invite);
    void foregroundChanged(bool foreground);
    void sessionExpired();
    // Opens the screen of a tapped push message, once the navigator is there.
    void openFromPush(const PushData& data);
    QCoro::Task<> openInitialTap();

    QWidget& _window;
    AppFrame& _frame;
    AppBoot& _boot;
    PresenceLink& _presence;
    PushTokens& _push;
    TimerHandle _afterFirstFrame;
    WindowForeground* _foreground;
    QPointer<RootPage> _page;
    bool _inviteOpen = false;
    bool _wasForeground = false;
};

}  // namespace vorlen
