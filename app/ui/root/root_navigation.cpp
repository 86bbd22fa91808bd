/*
 * Turns push notifications and home-screen actions into screens on the navigator of the shared
 * AppScope. openNotificationTarget checks a push's fields and pushes the matching screen.
 * RootNavigation is parented to the root page and runs the sign-in, after-sign-in and online-play
 * flows as coroutines. After each await, these coroutines check that the object still exists, that
 * the page is still shown and that the session is still signed in. Pages go through detached
 * tasks, so callers never wait for a route to close.
 */
#include "app/ui/root/root_navigation.h"

#include <QAbstractButton>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/session/session_controller.h"
#include "app/settings/app_settings.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/scope.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/routes.h"

namespace vorlen {
namespace {

// Table codes longer than 64 characters are rejected.
constexpr qsizetype kMaxTableCode = 64;

PushData dataOf(const AppNotification& notification) {
    PushData data;
    for (const auto& [key, value] : notification.data) {
        // Keeps the first value of each key; a repeated key is dropped.
        if (!data.contains(key)) data.insert(key, value);
    }
    return data;
}

// Drops the task's result; the navigator keeps the route.
void pushPage(Navigator& navigator, QWidget* page) {
    // The immediately called coroutine takes the navigator and page as parameters, which live in
    // its frame; captures of the lambda object would dangle once this statement ends.
    spawn(
        [](Navigator& nav, QWidget* p) -> QCoro::Task<> { co_await nav.push(p); }(navigator, page),
        "page");
}

}  // namespace

void openNotificationTarget(const AppScope& scope, const PushData& data) {
    // Without a session controller or a navigator nothing opens.
    if (!scope.session || !scope.navigator) return;
    const std::optional<AuthSession> session = scope.session->session();
    if (!session) return;
    const QString type = data.value(QStringLiteral("type"));
    if (type == u"invite") {
        const QString code = data.value(QStringLiteral("code"));
        bool isNumber = false;
        // "2" gives seat 2; "x" leaves isNumber false and "4" fails the range check, and both drop
        // the invitation.
        const int seat = data.value(QStringLiteral("seat")).toInt(&isNumber);
        if (code.isEmpty() || code.size() > kMaxTableCode || !isNumber || seat < 0 || seat > 3) {
            return;
        }
        pushPage(*scope.navigator, makeOnlineGamePage(scope, *session, TableJoin{code, seat}));
    } else if (type == u"friendRequest") {
        pushPage(*scope.navigator, makeFriendsScreen(scope));
    } else if (type == u"tournament") {
        // Any other type opens nothing.
        pushPage(*scope.navigator, makeTournamentsScreen(scope, kTournamentsPollEvery));
    }
}

RootNavigation::RootNavigation(const AppScope& scope, QWidget* context)
    : QObject(context), _scope(scope), _context(context) {}

bool RootNavigation::mounted() const {
    // Asks StillShown whether the root page is still shown; a destroyed page gives it a null
    // pointer.
    return bool(StillShown(_context.data()));
}

Navigator& RootNavigation::navigator() const {
    return *_scope.navigator;
}

SessionController& RootNavigation::session() const {
    return *_scope.session;
}

void RootNavigation::push(QWidget* page) {
    pushPage(navigator(), page);
}

void RootNavigation::open(HomeEntry entry) {
    const HomeEntryRow& row = homeEntry(entry);
    // An entry without a route does nothing.
    if (!row.route) return;
    // An entry that needs an account sends a signed-out user to the sign-in landing instead of its
    // route.
    if (row.needsAccount && !session().signedIn()) {
        pushAuth();
        return;
    }
    row.route(*this);
}

void RootNavigation::playOnline() {
    spawn(openOnline(), "online play");
}

void RootNavigation::openNotification(const AppNotification& notification) {
    openNotificationTarget(_scope, dataOf(notification));
}

void RootNavigation::pushAuth() {
    // No landing is pushed when already signed in.
    if (session().signedIn()) return;
    // The callback captures this raw; onAuthenticated rechecks its own pointer after awaiting.
    push(makeAuthLandingScreen(_scope, _scope.apiClient(), [this](AuthSession auth) {
        return onAuthenticated(std::move(auth));
    }));
}

QCoro::Task<> RootNavigation::onAuthenticated(AuthSession auth) {
    QPointer<RootNavigation> self(this);
    SessionController& controller = session();
    AppSettings& settings = *_scope.settings;
    co_await controller.signIn(auth);
    // A store that failed, or a sign-out meanwhile, leaves nothing to go on with.
    if (!self || !controller.signedIn()) co_return;
    settings.setGuest(false);
    // The name is copied only when the settings still need one and the account has a non-empty
    // name.
    if (settings.needsName() && !auth.player.displayName.isEmpty()) {
        settings.setName(auth.player.displayName);
    }
    // The settings are updated even if the page is gone; navigation happens only while it is
    // shown.
    if (!mounted()) co_return;
    navigator().popUntilFirst();
    // Only new accounts see the welcome gifts.
    if (!auth.isNew) co_return;
    QCoro::Task<> gifts = showWelcomeGifts(navigator(), auth.welcome);
    co_await std::move(gifts);
}

QCoro::Task<> RootNavigation::openOnline() {
    QPointer<RootNavigation> self(this);
    // An unknown play limit never blocks; only a known limit with canPlay false does.
    const auto blocked = [this] {
        const auto& allowance = session().playLimit();
        return allowance && !allowance->canPlay;
    };
    const auto offer = [this]() -> QCoro::Task<bool> {
        // Arguments built outside the await: GCC 12 destroys temporaries inside one twice.
        std::function<void()> openStore = [this] {
            // The store opens only if the page is still shown when the offer asks for it.
            if (mounted()) push(makeStoreScreen(_scope, session()));
        };
        QCoro::Task<bool> shown = showPlayLimitOffer(navigator(), session(), std::move(openStore));
        co_return co_await std::move(shown);
    };
    // Each pass opens one table. Example: canPlay is true, so a game is played; after the refresh
    // canPlay is false, so the offer shows. Unlocking starts the next pass, which checks blocked
    // again before the next table.
    while (true) {
        if (!session().signedIn()) {
            promptCreateAccount();
            co_return;
        }
        if (blocked()) {
            // A declined offer, or a page or object that is gone, ends the flow.
            const bool unlocked = co_await offer();
            if (!self || !unlocked || !mounted()) co_return;
        }
        // The session may have ended while the offer was open.
        const std::optional<AuthSession> current = session().session();
        if (!current) co_return;
        QWidget* table = makeOnlineGamePage(_scope, *current);
        co_await navigator().push(table);
        if (!self || !session().signedIn()) co_return;
        co_await session().refresh();
        // After a game that leaves play unblocked, the flow ends without reopening a table.
        if (!self || !mounted() || !session().signedIn() || !blocked()) co_return;
        const bool again = co_await offer();
        if (!self || !again || !mounted()) co_return;
    }
}

void RootNavigation::promptCreateAccount() {
    auto* card =
        new DialogCard(tr2(u"Jouer en ligne", u"اللعب أونلاين"),
                       tr2(u"Créez un compte pour jouer avec de vrais joueurs et conserver "
                           u"votre progression et vos diamants.",
                           u"أنشئ حسابًا للّعب مع لاعبين حقيقيّين وحفظ تقدّمك ورصيدك."));
    card->setObjectName(QStringLiteral("createAccountPrompt"));
    // The close action only dismisses the dialog.
    auto* later = card->addCloseAction(tr2(u"Plus tard", u"لاحقًا"));
    later->setObjectName(QStringLiteral("dialog.cancel"));
    auto* create = card->addMainAction(tr2(u"Créer un compte", u"إنشاء حساب"));
    create->setObjectName(QStringLiteral("dialog.confirm"));
    QPointer<RootNavigation> self(this);
    // The connection lives as long as the card; self is checked because the navigation may be
    // destroyed while the dialog is up.
    QObject::connect(create, &QAbstractButton::clicked, card, [card, self] {
        // The dialog is closed first, so the landing is pushed with no dialog over the route.
        Navigator::of(card).close(card);
        if (self) self->pushAuth();
    });
    spawn([](Navigator& nav, QWidget* panel) -> QCoro::Task<> { co_await nav.showDialog(panel); }(
                                                 navigator(), card),
          "create-account prompt");
}

}  // namespace vorlen
