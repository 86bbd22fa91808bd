#include "tools/gallery/home_pages.h"

#include <QNetworkAccessManager>

#include <QCoro/QCoroTask>

#include "app/core/memory_preferences.h"
#include "app/core/virtual_scheduler.h"
#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/settings/app_settings.h"
#include "app/ui/home/content_strip.h"
#include "app/ui/home/home_screen.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/network_images.h"
#include "app/ui/kit/network_picture.h"
#include "app/ui/root/app_boot.h"
#include "app/ui/root/root_page.h"
#include "tools/fake_backend/server/game_server.h"
#include "tools/gallery/gallery_wait.h"

namespace vorlen::gallery {
namespace {

// Replies and pictures arrive, and the pictures have faded in.
// Twice: pictures named by a reply are asked for once it is shown.
void letItLoad() {
    for (int i = 0; i < 2; ++i) {
        letRun(600);
        advance(RemotePicture::kFadeMs);
    }
}

server::GameServerOptions anyPort() {
    server::GameServerOptions options;
    options.port = 0;
    return options;
}

// A session controller in the frame's scope, over a local game server; it goes once the frame
// and its screens are gone.
class SessionStage final : public QObject {
public:
    explicit SessionStage(AppFrame& frame)
        : _server(anyPort()),
          _api(ApiConfig::fromOrigin(_server.origin())),
          _session(SessionStore(_credentials, _preferences), _push, _api) {
        frame.scope().session = &_session;
        // Pictures (the banner, the players') come from the session's server.
        frame.scope().images = new NetworkImages(new QNetworkAccessManager(&frame), &frame);
        connect(&frame, &QObject::destroyed, this, &QObject::deleteLater);
        QCoro::waitFor(_session.loadSaved());
    }
    ~SessionStage() override { _session.dispose(); }

    // The first seeded account as a VIP member with two of five games played and unread news.
    void signInVip() {
        server::Account& account = *_server.accounts().all().front();
        account.vipUntilMs = server::wallNowMs() + 30LL * 24 * 3600 * 1000;
        account.playsUsed = 2;
        for (int i = 0; i < 3; ++i) {
            _server.accounts().notify(account, {.id = _server.accounts().nextId("n"),
                                                .kind = QStringLiteral("system"),
                                                .title = QStringLiteral("Vorlen"),
                                                .body = QStringLiteral("…"),
                                                .createdAtMs = server::wallNowMs()});
        }
        AuthSession auth = QCoro::waitFor(_session.api().login(account.phone, account.password));
        QCoro::waitFor(_session.signIn(auth));
        waitUntil([this] {
            return _session.playLimit() && _session.vipUntil() && _session.stats() &&
                   _session.unread() > 0;
        });
    }

    SessionController& session() { return _session; }

private:
    server::GameServer _server;
    ApiConfig _api;
    MemoryPreferences _preferences;
    MemoryCredentialStore _credentials;
    NoPushTokens _push;
    SessionController _session;
};

void showHome(AppFrame& frame) {
    frame.navigator().setRoot(new HomeScreen(frame.scope(), [](HomeEntry) {}));
    letItLoad();  // pictures and the content strip
}

// The root page itself: the splash while the settings are still loading, else the screen it
// chooses.
void showRoot(AppFrame& frame, bool settingsLoaded) {
    auto* stage = new SessionStage(frame);
    auto* boot = new AppBoot(stage);
    boot->startArt([]() -> QCoro::Task<> { co_return; });
    if (settingsLoaded) QCoro::waitFor(frame.scope().settings->load());
    frame.navigator().setRoot(new RootPage(frame.scope(), *boot));
    letItLoad();
}

}  // namespace

void appendHomePages(std::vector<Entry>& list) {
    list.push_back({"root_splash", [](AppFrame& f) { showRoot(f, false); }});
    list.push_back({"root_landing", [](AppFrame& f) { showRoot(f, true); }});
    list.push_back({"home_signed_out", [](AppFrame& f) {
                        new SessionStage(f);
                        showHome(f);
                    }});
    list.push_back({"home_signed_in", [](AppFrame& f) {
                        (new SessionStage(f))->signInVip();
                        showHome(f);
                    }});
    list.push_back({"home_news_sheet", [](AppFrame& f) {
                        new SessionStage(f);
                        showHome(f);
                        // The strip of the shape in force: the home keeps one per layout.
                        for (auto* strip : f.findChildren<ContentStrip*>())
                            if (strip->isVisibleTo(&f)) strip->openNews();
                        letItLoad();
                    }});
}

}  // namespace vorlen::gallery
