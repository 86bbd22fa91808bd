#include "app/ui/root/root_app.h"

#include <utility>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/live/presence_link.h"
#include "app/session/session_controller.h"
#include "app/settings/app_settings.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/online/online_texts.h"
#include "app/ui/presence/window_foreground.h"
#include "app/ui/root/app_boot.h"
#include "app/ui/root/root_navigation.h"
#include "app/ui/root/root_page.h"
#include "app/ui/routes.h"
#include "app/ui/splash/splash_screen.h"

namespace vorlen {

RootApp::RootApp(QWidget& window, AppFrame& frame, AppBoot& boot, PresenceLink& presence,
                 PushTokens& push)
    : _window(window), _frame(frame), _boot(boot), _presence(presence), _push(push) {
    AppScope& scope = frame.scope();
    scope.presence = &_presence;

    if (scope.session) {
        connect(scope.session, &Observable::changed, this, &RootApp::syncPresence);
        connect(scope.session, &SessionController::expired, this, &RootApp::sessionExpired);
    }
    syncPresence();
    connect(&_presence, &PresenceLink::invite, this, &RootApp::showInvite);
    _foreground = WindowForeground::drive(&window, _presence);
    _wasForeground = _foreground->foreground();
    connect(_foreground, &WindowForeground::changed, this, &RootApp::foregroundChanged);
    if (scope.settings) connect(scope.settings, &Observable::changed, this, &RootApp::syncTitle);
    syncTitle();

    _page = new RootPage(scope, _boot);
    frame.navigator().setRoot(_page);
    // The sound's players are made once the first screen is up: making them talks to the sound
    // server, and the first frames need not wait for it. Nothing sounds before that screen.
    if (Sfx* sounds = scope.sounds) {
        connect(_page, &RootPage::ready, this, [this, sounds] { _boot.startNative(*sounds); });
    }
    // The window's card pictures load while the splash shows; the load ends with the window.
    AppBoot::Step preload;
    if (PictureCaches* pictures = scope.pictures) {
        preload = [art = &pictures->art] { return preloadCardArt(*art); };
    }
    _boot.startArt(std::move(preload));

    // A tap on a push message opens its screen; so does the tap that started the application,
    // asked for once the first frame is out.
    connect(&_push, &PushTokens::tapped, this, &RootApp::openFromPush);
    _afterFirstFrame =
        Scheduler::instance().after(0, [this] { spawn(openInitialTap(), "initial push tap"); });
}

RootApp::~RootApp() {
    _frame.scope().presence = nullptr;
}

RootPage& RootApp::page() const {
    return *_page;
}

void RootApp::syncPresence() {
    const SessionController* session = _frame.scope().session;
    if (session && session->session()) {
        _presence.setToken(session->session()->token);
    } else {
        _presence.setToken(std::nullopt);
    }
}

void RootApp::syncTitle() {
    // The language is applied before the settings notify the root; the product name follows it.
    _window.setWindowTitle(SplashScreen::productName());
}

void RootApp::foregroundChanged(bool foreground) {
    SessionController* session = _frame.scope().session;
    if (!foreground || !session) return;
    // The first show is the start, not a return; loading the session refreshes already.
    if (!std::exchange(_wasForeground, true)) return;
    // Back from minimised: what may have changed meanwhile.
    spawn(session->refreshUnread(), "unread refresh");
    spawn(session->refreshPlayLimit(), "play-limit refresh");
}

void RootApp::sessionExpired() {
    // Nothing of the ended session stays open: the root shows the landing once signed out.
    _frame.navigator().popUntilFirst();
    _frame.messenger().floating(
        OnlineTexts::errorText(AppText::current(), QStringLiteral("unauthorized")), true);
}

void RootApp::openFromPush(const PushData& data) {
    if (!_page) return;
    openNotificationTarget(_frame.scope(), data);
}

QCoro::Task<> RootApp::openInitialTap() {
    QPointer<RootApp> self(this);
    QCoro::Task<std::optional<PushData>> tap = _push.initialTap();
    const std::optional<PushData> data = co_await std::move(tap);
    if (self && data) openFromPush(*data);
}

void RootApp::showInvite(const InviteEvent& invite) {
    const SessionController* session = _frame.scope().session;
    if (_inviteOpen || !session || !session->signedIn()) return;
    spawn(inviteFlow(invite), "invitation");
}

QCoro::Task<> RootApp::inviteFlow(InviteEvent invite) {
    QPointer<RootApp> self(this);
    Navigator& navigator = _frame.navigator();
    _inviteOpen = true;
    std::optional<bool> answer;
    try {
        // Arguments built outside the await: GCC 12 destroys temporaries inside one twice.
        QCoro::Task<std::optional<bool>> dialog = showInviteDialog(navigator, invite);
        answer = co_await std::move(dialog);
    } catch (...) {
        if (self) _inviteOpen = false;
        throw;
    }
    if (!self) co_return;
    _inviteOpen = false;
    if (answer != true) co_return;
    // The session may have ended while the dialog was open.
    SessionController* session = _frame.scope().session;
    const std::optional<AuthSession> current = session ? session->session() : std::nullopt;
    if (!current) co_return;
    const TableJoin join{invite.code, invite.seat};
    QWidget* table = makeOnlineGamePage(_frame.scope(), *current, join);
    co_await navigator.push(table);
    if (!self || !session->signedIn()) co_return;
    co_await session->refresh();
}

}  // namespace vorlen
