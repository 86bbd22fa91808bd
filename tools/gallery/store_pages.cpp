/*
 * Adds the store, VIP, missions, play-limit and welcome-gift pictures, all drawn against one game
 * server that lives for the whole run. world() makes that World on first use and deletes it from a
 * Qt post routine. World seeds the accounts these pictures need and hands out sessions: one per
 * phone, a guest, and one with no reachable back end. Each entry sets the frame's scope session,
 * makes its screen the root and waits, through loaded or playLimit, until the screen stops
 * loading.
 */
#include "tools/gallery/store_pages.h"

#include <map>
#include <memory>

#include "app/core/memory_preferences.h"
#include "app/core/virtual_scheduler.h"
#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_background.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/routes.h"
#include "app/ui/store/missions_screen.h"
#include "app/ui/store/play_limit_offer.h"
#include "app/ui/store/store_rows.h"
#include "app/ui/store/store_screen.h"
#include "app/ui/store/vip_screen.h"
#include "tools/fake_backend/server/game_server.h"
#include "tools/gallery/gallery_wait.h"

namespace vorlen::gallery {

namespace {

// One game server for the whole run and one session per account, signed in on first use.
struct World {
    World() : server(options()) {
        // u5 starts with every play used and its trial spent; the account created next is the one
        // newAccount() signs in with.
        server::Account& used = *server.accounts().byId(QStringLiteral("u5"));
        used.playsUsed = used.playLimit;
        used.trialUsed = true;
        server.accounts().create(QStringLiteral("+22236000999"), QStringLiteral("welcome-1"),
                                 QStringLiteral("Aïcha"));
    }
    static server::GameServerOptions options() {
        server::GameServerOptions o;
        o.port = 0;
        return o;
    }

    SessionController& signedIn(const char* phone) {
        // One controller per phone: only the first call logs in with the seeded password and signs
        // in, finish returning each task's result before the next step.
        auto& slot = sessions[phone];
        if (!slot) {
            slot = controller(ApiConfig::fromOrigin(server.origin()));
            const AuthSession auth = finish(slot->api().login(
                QString::fromLatin1(phone), QString::fromLatin1(server::kSeededPassword)));
            finish(slot->signIn(auth));
        }
        return *slot;
    }
    // A visitor without an account.
    SessionController& guest() {
        // Never signed in; its API is also what newAccount() logs in through.
        if (!guestSession) guestSession = controller(ApiConfig::fromOrigin(server.origin()));
        return *guestSession;
    }
    // A back end that cannot be reached: nothing listens on port 9 of the loopback.
    SessionController& unreachable() {
        if (!offline) offline = controller(ApiConfig::fromOrigin("http://127.0.0.1:9/vorlen"));
        return *offline;
    }
    AuthSession newAccount() {
        // Every picture signs in afresh: the grant is reported on the first sign-in only.
        server.accounts().byPhone(QStringLiteral("+22236000999"))->isNew = true;
        return finish(
            guest().api().login(QStringLiteral("+22236000999"), QStringLiteral("welcome-1")));
    }

    // Every controller shares World's credential store, preferences and push tokens.
    std::unique_ptr<SessionController> controller(ApiConfig config) {
        return std::make_unique<SessionController>(SessionStore(credentials, preferences), push,
                                                   config);
    }

    // Declared before the controllers, so they are destroyed first and never outlive the server or
    // the stores they were given.
    server::GameServer server;
    MemoryCredentialStore credentials;
    MemoryPreferences preferences;
    NoPushTokens push;
    std::map<QString, std::unique_ptr<SessionController>> sessions;
    std::unique_ptr<SessionController> guestSession;
    std::unique_ptr<SessionController> offline;
};

World& world() {
    // Made on first use and gone with the application: its server and sessions are objects of
    // the application, which the static teardown would find gone.
    static World* instance = nullptr;
    if (!instance) {
        instance = new World;
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

template <typename Screen>
Screen* loaded(AppFrame& f, Screen* screen) {
    f.navigator().setRoot(screen);
    // Any state but Loading ends the wait, error included.
    waitUntil([&] { return screen->body()->state() != StateView::State::Loading; });
    return screen;
}

StoreScreen* store(AppFrame& f, SessionController& session, StoreScreen::Tab tab) {
    f.scope().session = &session;
    auto* screen = loaded(f, new StoreScreen(f.scope(), session));
    // The tab is chosen only after the first load has finished.
    screen->selectTab(tab);
    return screen;
}

void playLimit(AppFrame& f, SessionController& session) {
    f.scope().session = &session;
    f.navigator().setRoot(new PageBackground);
    showPlayLimitOffer(f.navigator(), session, [] {});
    // The offer is read from the navigator's top page right after it was shown.
    auto* offer = qobject_cast<PlayLimitOffer*>(f.navigator().top());
    waitUntil([&] { return !offer->loading(); });
}

}  // namespace

void addStorePages(std::vector<Entry>& entries) {
    using Tab = StoreScreen::Tab;
    // std::ref makes the lambda return a reference; a plain return would deduce a value and copy
    // the controller. Calling it inside each entry defers the world and the sign-in until a
    // picture needs them.
    const auto rich = [] { return std::ref(world().signedIn("+22220000001")); };
    entries.push_back({"store_tickets", [rich](AppFrame& f) { store(f, rich(), Tab::tickets); }});
    entries.push_back({"store_gifts", [rich](AppFrame& f) { store(f, rich(), Tab::gifts); }});
    entries.push_back({"store_diamonds", [rich](AppFrame& f) { store(f, rich(), Tab::diamonds); }});
    entries.push_back({"store_guest", [](AppFrame& f) { store(f, world().guest(), Tab::gifts); }});
    entries.push_back({"store_short", [](AppFrame& f) {
                           // No diamonds: the pass is refused and the packs come into view.
                           StoreScreen* screen =
                               store(f, world().signedIn("+22220000007"), Tab::tickets);
                           screen->syncNow();
                           // Presses buy on the second ticket row; the wait ends once busyId is
                           // empty again.
                           screen->ticketRows()[1]->buyButton()->click();
                           waitUntil([&] { return !screen->busyId(); });
                       }});
    entries.push_back(
        {"store_error", [](AppFrame& f) { store(f, world().unreachable(), Tab::tickets); }});
    entries.push_back({"vip_upsell", [rich](AppFrame& f) {
                           store(f, rich(), Tab::tickets);
                           // The upsell is shown over the loaded store.
                           showVipUpsell(f.scope(), rich());
                       }});
    entries.push_back({"vip", [](AppFrame& f) {
                           SessionController& session = world().signedIn("+22220000003");
                           f.scope().session = &session;
                           loaded(f, new VipScreen(f.scope(), session));
                       }});
    entries.push_back({"vip_member", [](AppFrame& f) {
                           SessionController& session = world().signedIn("+22220000004");
                           f.scope().session = &session;
                           loaded(f, new VipScreen(f.scope(), session));
                       }});
    entries.push_back(
        {"missions", [rich](AppFrame& f) { loaded(f, new MissionsScreen(f.scope(), rich())); }});
    entries.push_back({"missions_error", [](AppFrame& f) {
                           SessionController& session = world().unreachable();
                           // Signs the unreachable session in with a made-up token and no login,
                           // so the missions screen loads as a signed-in user whose requests fail.
                           finish(session.signIn(AuthSession{QStringLiteral("t"), {}, false, {}}));
                           loaded(f, new MissionsScreen(f.scope(), session));
                       }});
    entries.push_back(
        {"play_limit_free", [](AppFrame& f) { playLimit(f, world().signedIn("+22220000007")); }});
    entries.push_back(
        {"play_limit_pass", [](AppFrame& f) { playLimit(f, world().signedIn("+22220000005")); }});
    entries.push_back(
        {"play_limit_none", [](AppFrame& f) { playLimit(f, world().unreachable()); }});
    entries.push_back({"welcome_gifts", [](AppFrame& f) {
                           f.navigator().setRoot(new PageBackground);
                           // Passes the grant reported by a fresh sign-in of the new account.
                           showWelcomeGifts(f.navigator(), world().newAccount().welcome);
                       }});
    entries.push_back(
        {"welcome_gifts_many", [](AppFrame& f) {
             f.navigator().setRoot(new PageBackground);
             // A fixed grant of six kinds, independent of the server.
             showWelcomeGifts(
                 f.navigator(),
                 {{"rose", 3}, {"tea", 2}, {"sweet", 5}, {"crown", 1}, {"camel", 1}, {"car", 1}});
         }});
}

}  // namespace vorlen::gallery
