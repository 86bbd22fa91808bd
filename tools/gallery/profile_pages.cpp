#include "tools/gallery/profile_pages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <functional>

#include "app/core/memory_preferences.h"
#include "app/core/virtual_scheduler.h"
#include "app/net/live/live_table_client.h"
#include "app/platform/memory_credential_store.h"
#include "app/services/avatar_picker.h"
#include "app/services/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/layout/state_list_page.h"
#include "app/ui/leaderboard/leaderboard_screen.h"
#include "app/ui/live/live_tables_screen.h"
#include "app/ui/profile/profile_screen.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen::gallery {

namespace {

// Lets the network and the virtual clock run until `done` holds (3 s at most).
void waitFor(const std::function<bool()>& done) {
    auto* clock = dynamic_cast<VirtualScheduler*>(&Scheduler::instance());
    QElapsedTimer spent;
    spent.start();
    while (!done() && spent.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (clock) clock->advance(0);
    }
    if (clock) clock->advance(0);
}

// Lets what is under way (a reply, a coalesced sync) come through.
void settle() {
    QElapsedTimer spent;
    spent.start();
    waitFor([&] { return spent.elapsed() > 150; });
}

QCoro::Task<> markDone(QCoro::Task<> task, bool* done) {
    try {
        co_await std::move(task);
    } catch (...) {
    }
    *done = true;
}

void finish(QCoro::Task<> task) {
    bool done = false;
    auto running = markDone(std::move(task), &done);
    waitFor([&] { return done; });
}

// What a picture of these screens stands on: the game server and the window's session,
// all owned by the frame.
struct Stage {
    explicit Stage(AppFrame& f) : frame(f) {
        server::GameServerOptions options;
        options.port = 0;
        options.seed = 3;
        server = new server::GameServer(options, &f);
        config = new ApiConfig(ApiConfig::fromOrigin(server->origin()));
        f.scope().api = config;
        QObject::connect(&f, &QObject::destroyed, [c = config] { delete c; });
        f.navigator().setRoot(new QWidget);
    }

    SessionController& session() {
        if (!f().scope().session) {
            static MemoryCredentialStore credentials;
            static MemoryPreferences preferences;
            static NoPushTokens push;
            f().scope().session =
                new SessionController(SessionStore(credentials, preferences), push, *config,
                                      ApiClient::defaultTimeout, &frame);
        }
        return *f().scope().session;
    }

    void signIn(const char* accountId) {
        const server::Account* account = server->accounts().byId(QString::fromLatin1(accountId));
        SessionController& s = session();
        finish([](const ApiConfig api, QString phone, SessionController* into) -> QCoro::Task<> {
            const AuthSession signedIn =
                co_await ApiClient(api).login(phone, QString::fromLatin1(server::kSeededPassword));
            co_await into->signIn(signedIn);
        }(*config, account->phone, &s));
    }

    // `accountId` plays a quick match, which computers fill.
    void quickMatch(const char* accountId) {
        const QString token = server->accounts().tokenFor(QString::fromLatin1(accountId));
        LiveTableClient* player =
            LiveTableClient::connect(config->ws({{QStringLiteral("token"), token}})).release();
        player->setParent(&frame);
        player->quickMatch();
        waitFor([&] { return server->hub().tableOf(QString::fromLatin1(accountId)) != nullptr; });
        if (auto* clock = dynamic_cast<VirtualScheduler*>(&Scheduler::instance())) {
            clock->advance(server::TableOptions{}.quickFillMs);
        }
    }

    // Shows `screen` and waits until `ready` (a body that no longer loads).
    template <typename T>
    T* show(T* screen, const std::function<bool()>& ready = {}) {
        auto task = frame.navigator().push(screen);
        if (ready) waitFor(ready);
        settle();
        return screen;
    }

    AppFrame& f() { return frame; }

    AppFrame& frame;
    server::GameServer* server;
    ApiConfig* config;
};

// A picture the picker hands over that is far larger than the avatar may be.
class OversizedPicker final : public ImagePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(AvatarSource) override {
        const QString path =
            QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/vorlen-film.png";
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.resize(DeviceAvatarPicker::kMaxBytes + 1);
        co_return path;
    }
};

ProfileScreen* profileOf(Stage& stage, const char* accountId) {
    stage.signIn(accountId);
    return stage.show(new ProfileScreen(stage.f().scope(), [] {}));
}

void click(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->click();
    settle();
}

bool loaded(StateListPage* page) {
    return page->body()->state() != StateView::State::Loading;
}

QWidget* find(AppFrame& f, const char* name) {
    return f.findChild<QWidget*>(QString::fromLatin1(name));
}

}  // namespace

std::vector<Entry> withProfilePages(std::vector<Entry> entries) {
    const auto add = [&](const char* name, std::function<void(Stage&)> stage) {
        entries.push_back({QString::fromLatin1(name), [stage](AppFrame& f) {
                               Stage s(f);
                               stage(s);
                           }});
    };
    add("leaderboard", [](Stage& s) {
        s.signIn("u1");
        auto* board = new LeaderboardScreen(s.f().scope());
        s.show(board, [board] { return loaded(board->page()); });
    });
    add("leaderboard_failed", [](Stage& s) {
        static const ApiConfig nowhere =
            ApiConfig::fromOrigin(QStringLiteral("http://127.0.0.1:9/vorlen"));
        s.f().scope().api = &nowhere;
        auto* board = new LeaderboardScreen(s.f().scope());
        s.show(board, [board] { return loaded(board->page()); });
    });
    add("profile", [](Stage& s) { profileOf(s, "u1"); });
    add("profile_vip", [](Stage& s) { profileOf(s, "u4"); });
    add("profile_signed_out", [](Stage& s) {
        s.session();
        s.show(new ProfileScreen(s.f().scope(), [] {}));
    });
    add("profile_avatar_sheet", [](Stage& s) {
        ProfileScreen* profile = profileOf(s, "u1");
        click(profile->findChild<QWidget*>(QStringLiteral("profile-avatar")));
    });
    add("profile_avatar_too_large", [](Stage& s) {
        static OversizedPicker picker;
        s.f().scope().imagePicker = &picker;
        ProfileScreen* profile = profileOf(s, "u1");
        click(profile->findChild<QWidget*>(QStringLiteral("profile-avatar")));
        click(find(s.f(), "profile.avatarSheet.gallery"));
        waitFor([profile] { return !profile->avatarBusy(); });
    });
    add("profile_sign_out", [](Stage& s) {
        ProfileScreen* profile = profileOf(s, "u1");
        click(profile->findChild<QWidget*>(QStringLiteral("profile.signOut")));
    });
    add("profile_delete", [](Stage& s) {
        ProfileScreen* profile = profileOf(s, "u1");
        click(profile->findChild<QWidget*>(QStringLiteral("profile.delete")));
        if (auto* field =
                s.f().findChild<TextField*>(QStringLiteral("profile.deleteDialog.field"))) {
            field->setText(QStringLiteral("#ahm001"));
        }
    });
    add("live_tables", [](Stage& s) {
        s.signIn("u1");
        s.quickMatch("u2");
        s.quickMatch("u6");
        auto* tables = new LiveTablesScreen(s.f().scope());
        s.show(tables, [tables] { return !tables->loading(); });
    });
    add("live_tables_none", [](Stage& s) {
        s.signIn("u1");
        auto* tables = new LiveTablesScreen(s.f().scope());
        s.show(tables, [tables] { return !tables->loading(); });
    });
    add("live_tables_signed_out", [](Stage& s) {
        s.session();
        s.show(new LiveTablesScreen(s.f().scope()));
    });
    return entries;
}

}  // namespace vorlen::gallery
