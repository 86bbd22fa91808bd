/*
 * Adds gallery entries for the leaderboard, profile and live tables screens, each built against a
 * game server started afresh for its picture. Every entry makes a Stage, which starts the server
 * on a free port, points the frame's API client and images at it and paints portraits for three
 * seeded accounts. The entry's function then signs in, starts quick matches or swaps the API
 * client before Stage::show pushes the screen and waits for it. CannedServer stands in for a back
 * end with one fixed reply or none, and the two pickers hand the avatar flow a file of a chosen
 * size.
 */
#include "tools/gallery/profile_pages.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFile>
#include <QLinearGradient>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVBoxLayout>

#include <functional>

#include "app/core/memory_preferences.h"
#include "app/core/virtual_scheduler.h"
#include "app/net/account/account_records.h"
#include "app/net/live/live_table_client.h"
#include "app/platform/avatar_picker.h"
#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/network_images.h"
#include "app/ui/kit/network_picture.h"
#include "app/ui/kit/state_list_page.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/leaderboard/leaderboard_screen.h"
#include "app/ui/live/live_tables_screen.h"
#include "app/ui/profile/profile_screen.h"
#include "tools/fake_backend/server/game_server.h"
#include "tools/gallery/gallery_wait.h"

namespace vorlen::gallery {

namespace {

// Lets what is under way (a reply, a coalesced sync) come through.
void settle() {
    letRun(150);
}

// A client of `config` for the window's scope, gone with the frame.
const ApiClient* clientFor(AppFrame& f, const ApiConfig& config) {
    // ApiClient is not parented to the frame, so a connection to the frame's destroyed signal
    // deletes it; the caller only gets a const pointer to put in the scope.
    auto* client = new ApiClient(config);
    QObject::connect(&f, &QObject::destroyed, [client] { delete client; });
    return client;
}

// A back end on 127.0.0.1 that answers every request with `body`, or never when it is empty
// (the screens stay in their loading states).
class CannedServer final : public QTcpServer {
public:
    // Listening happens while _config is initialized, so the config already carries the port the
    // system chose. With an empty body, accepted sockets get no readyRead handler, so clients wait
    // on an open connection. Otherwise bytes pile up in _request until the blank line that ends
    // the headers arrives, then one 200 reply with a matching Content-Length is written and the
    // socket is closed.
    CannedServer(QByteArray body, QObject* parent)
        : QTcpServer(parent), _body(std::move(body)), _config(listenedOrigin()) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                if (_body.isEmpty()) continue;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    _request += socket->readAll();
                    if (!_request.contains("\r\n\r\n")) return;
                    _request.clear();
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                        "Connection: close\r\nContent-Length: " +
                        QByteArray::number(_body.size()) + "\r\n\r\n" + _body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    const ApiConfig& config() const { return _config; }

private:
    QByteArray _body;
    ApiConfig _config;

    ApiConfig listenedOrigin() {
        // Port 0 lets the system pick a free port, which serverPort() reads back for the origin.
        listen(QHostAddress::LocalHost, 0);
        return ApiConfig::fromOrigin(
            QStringLiteral("http://127.0.0.1:%1/vorlen").arg(serverPort()));
    }
    QByteArray _request;
};

// A made-up portrait: a gradient and a light disc, as a PNG.
QByteArray portrait(QColor from, QColor to) {
    // A diagonal gradient from `from` to `to` under two half-transparent white ellipses, encoded
    // into PNG bytes in memory.
    QImage image(96, 96, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 96, 96);
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    p.fillRect(image.rect(), fill);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(30, 18, 36, 36));
    p.drawEllipse(QRectF(16, 60, 64, 60));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What a picture of these screens stands on: the game server and the window's session,
// all owned by the frame.
struct Stage {
    // The server and the image loader are children of the frame; the heap ApiConfig and the
    // scope's client are deleted through the frame's destroyed signal, so all of them last exactly
    // as long as the frame. An empty QWidget becomes the root so show() has something to push
    // over.
    explicit Stage(AppFrame& f) : frame(f) {
        server::GameServerOptions options;
        options.port = 0;
        options.seed = 3;
        server = new server::GameServer(options, &f);
        config = new ApiConfig(ApiConfig::fromOrigin(server->origin()));
        f.scope().api = clientFor(f, *config);
        QObject::connect(&f, &QObject::destroyed, [c = config] { delete c; });
        f.scope().images = new NetworkImages(new QNetworkAccessManager(&f), &f);
        f.navigator().setRoot(new QWidget);
        // Some players have a picture, served by the game server as uploads are.
        const struct {
            const char* id;
            QColor from, to;
        } pictured[] = {{"u1", QColor(0x2F6F6A), QColor(0x123B4A)},
                        {"u3", QColor(0x9A4A2B), QColor(0x4A1E2E)},
                        {"u5", QColor(0x3D4F9A), QColor(0x1B2140)}};
        for (const auto& p : pictured) {
            // Ids missing from the server's accounts are skipped; the others get PNG bytes and an
            // avatarUrl built from their id.
            if (server::Account* account = server->accounts().byId(QString::fromLatin1(p.id))) {
                account->avatar = portrait(p.from, p.to);
                account->avatarUrl = QStringLiteral("/avatars/%1-gallery").arg(account->id);
            }
        }
    }

    // A session whose back end never answers: it stays signed in as `player`
    // with its statistics still on their way.
    void signInWaiting(const AccountPlayer& player) {
        auto* silent = new CannedServer({}, &frame);
        // Function-local statics: these stores outlive every frame and are shared by every waiting
        // session, separate from the ones session() uses.
        static MemoryCredentialStore credentials;
        static MemoryPreferences preferences;
        static NoPushTokens push;
        auto* session = new SessionController(SessionStore(credentials, preferences), push,
                                              silent->config(), ApiClient::defaultTimeout, &frame);
        f().scope().session = session;
        const AuthSession signedIn{.token = QStringLiteral("gallery"), .player = player};
        // The sign-in task is held but not awaited; settle() lets it run as far as it can, which
        // against the silent server stops at its first unanswered request.
        auto started = session->signIn(signedIn);
        settle();
    }

    // Lets the pictures arrive and fade in.
    void picturesIn() {
        letRun(600);
        advance(RemotePicture::kFadeMs + 20);
    }

    SessionController& session() {
        // Made once per frame on first call, tied to the game server's config and not signed in;
        // the signed-out pictures call it only for that.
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
        // The coroutine lambda captures nothing: config, phone and session pointer are parameters
        // copied into the coroutine frame, so they stay valid after the temporary lambda is gone.
        // It logs in with the seeded password, then signs the session in, and finish is handed the
        // whole task.
        finish([](const ApiConfig api, QString phone, SessionController* into) -> QCoro::Task<> {
            const ApiClient client(api);
            auto login =
                client.login(std::move(phone), QString::fromLatin1(server::kSeededPassword));
            const AuthSession signedIn = co_await std::move(login);
            co_await into->signIn(signedIn);
        }(*config, account->phone, &s));
    }

    // `accountId` plays a quick match, which computers fill.
    void quickMatch(const char* accountId) {
        const QString token = server->accounts().tokenFor(QString::fromLatin1(accountId));
        // Released from its unique_ptr and parented to the frame, so the player stays connected
        // for the whole picture.
        LiveTableClient* player =
            LiveTableClient::connect(config->ws({{QStringLiteral("token"), token}})).release();
        player->setParent(&frame);
        player->quickMatch();
        // Seating happens on the server's side, so this waits until the hub has a table for the
        // account before moving the clock by the default quick-fill delay.
        waitUntil([&] { return server->hub().tableOf(QString::fromLatin1(accountId)) != nullptr; });
        advance(server::TableOptions{}.quickFillMs);
    }

    // Shows `screen` and waits until `ready` (a body that no longer loads). At an offset, the
    // screen stands inside a host page with margins of its own, as a widget of a larger window.
    template <typename T>
    T* show(T* screen, const std::function<bool()>& ready = {}) {
        QWidget* page = screen;
        // With an offset, a plain page holds the screen with margins of 44 left, 60 top, 16 right
        // and 24 bottom.
        if (offset) {
            page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            layout->setContentsMargins(44, 60, 16, 24);
            layout->addWidget(screen);
        }
        auto task = frame.navigator().push(page);
        // An empty `ready` skips the wait, which the loading pictures use to catch a screen
        // mid-load.
        if (ready) waitUntil(ready);
        picturesIn();
        // The screen, not its host page, is returned so callers can reach the screen's own
        // children.
        return screen;
    }

    AppFrame& f() { return frame; }

    AppFrame& frame;
    server::GameServer* server;
    ApiConfig* config;
    bool offset = false;
};

// A picture the picker hands over that is far larger than the avatar may be.
class OversizedPicker final : public ImagePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(AvatarSource) override {
        const QString path =
            QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/vorlen-film.png";
        QFile file(path);
        // Resizing makes the file one byte past DeviceAvatarPicker::kMaxBytes, so only its size
        // matters; the path is returned even if the file could not be opened.
        if (file.open(QIODevice::WriteOnly)) file.resize(DeviceAvatarPicker::kMaxBytes + 1);
        co_return path;
    }
};

// A small picture the picker hands over; its upload then waits on a silent back end.
class WaitingPicker final : public ImagePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(AvatarSource) override {
        const QString path =
            QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/vorlen-me.png";
        QFile file(path);
        // A real PNG portrait is written; the path is returned even if the open failed.
        if (file.open(QIODevice::WriteOnly)) file.write(portrait(Qt::darkCyan, Qt::darkBlue));
        co_return path;
    }
};

// The player a waiting session is signed in as; it only exists client-side, since the silent
// server never answers anything about it.
AccountPlayer waitingPlayer() {
    AccountPlayer player;
    player.id = QStringLiteral("u1");
    player.tag = QStringLiteral("AHM001");
    player.displayName = QStringLiteral("Ahmed");
    player.countryCode = QStringLiteral("MR");
    player.city = QStringLiteral("Nouakchott");
    return player;
}

ProfileScreen* profileOf(Stage& stage, const char* accountId) {
    // Signs in through the game server, then shows the profile with a no-op callback and no ready
    // check, waiting only for pictures.
    stage.signIn(accountId);
    return stage.show(new ProfileScreen(stage.f().scope(), [] {}));
}

void click(QWidget* widget) {
    // Only buttons are clicked; a null or non-button widget is skipped, but settle still runs.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->click();
    settle();
}

bool loaded(StateListPage* page) {
    // True in any state but Loading, so an error or empty body also ends the wait.
    return page->body()->state() != StateView::State::Loading;
}

QWidget* find(AppFrame& f, const char* name) {
    // Searches the frame's whole child tree by objectName, reaching sheets and dialogs shown over
    // the screen; null when nothing matches.
    return f.findChild<QWidget*>(QString::fromLatin1(name));
}

}  // namespace

std::vector<Entry> withProfilePages(std::vector<Entry> entries) {
    // The Stage, and with it a new game server, is made only when the picture is built, then
    // handed to the entry's function.
    const auto add = [&](const char* name, std::function<void(Stage&)> stage) {
        entries.push_back({QString::fromLatin1(name), [stage](AppFrame& f) {
                               Stage s(f);
                               stage(s);
                           }});
    };
    // The same page inside a host that places it away from the window's corner.
    const auto addWithOffset = [&](const char* name, std::function<void(Stage&)> stage) {
        add(name, stage);
        entries.push_back(
            {QString::fromLatin1(name) + QStringLiteral("_offset"), [stage](AppFrame& f) {
                 Stage s(f);
                 // The _offset twin differs only in setting offset before the function runs, so
                 // show() wraps the screen in a host page.
                 s.offset = true;
                 stage(s);
             }});
    };
    addWithOffset("leaderboard", [](Stage& s) {
        s.signIn("u1");
        auto* board = new LeaderboardScreen(s.f().scope());
        s.show(board, [board] { return loaded(board->page()); });
    });
    add("leaderboard_failed", [](Stage& s) {
        // The scope's client is replaced before the screen is made, so the board's request goes to
        // port 9 of the loopback and fails.
        s.f().scope().api =
            clientFor(s.f(), ApiConfig::fromOrigin(QStringLiteral("http://127.0.0.1:9/vorlen")));
        auto* board = new LeaderboardScreen(s.f().scope());
        s.show(board, [board] { return loaded(board->page()); });
    });
    add("leaderboard_empty", [](Stage& s) {
        // The canned reply is an empty entries list.
        s.f().scope().api =
            clientFor(s.f(), (new CannedServer(R"({"entries": []})", &s.f()))->config());
        auto* board = new LeaderboardScreen(s.f().scope());
        s.show(board, [board] { return loaded(board->page()); });
    });
    add("leaderboard_loading", [](Stage& s) {
        // The server never answers, so no ready check is given and the picture keeps the loading
        // state.
        s.f().scope().api = clientFor(s.f(), (new CannedServer({}, &s.f()))->config());
        s.show(new LeaderboardScreen(s.f().scope()));
    });
    addWithOffset("profile", [](Stage& s) { profileOf(s, "u1"); });
    add("profile_vip", [](Stage& s) { profileOf(s, "u4"); });
    add("profile_loading", [](Stage& s) {
        s.signInWaiting(waitingPlayer());
        s.show(new ProfileScreen(s.f().scope(), [] {}));
    });
    add("profile_avatar_busy", [](Stage& s) {
        // Static so it outlives the scope's pointer to it; signing in against the silent server
        // keeps the upload busy.
        static WaitingPicker picker;
        s.f().scope().imagePicker = &picker;
        s.signInWaiting(waitingPlayer());
        ProfileScreen* profile = s.show(new ProfileScreen(s.f().scope(), [] {}));
        // Opens the avatar sheet, then picks the gallery source, then settles once more so the
        // upload has started.
        click(profile->findChild<QWidget*>(QStringLiteral("profile-avatar")));
        click(find(s.f(), "profile.avatarSheet.gallery"));
        settle();
    });
    add("profile_signed_out", [](Stage& s) {
        // Makes the game-server session without signing it in.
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
        // The wait ends once the profile has dealt with the oversized file and is no longer busy.
        waitUntil([profile] { return !profile->avatarBusy(); });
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
    addWithOffset("live_tables", [](Stage& s) {
        s.signIn("u1");
        // Two other players start quick matches first, so the screen has tables to list.
        s.quickMatch("u2");
        s.quickMatch("u6");
        auto* tables = new LiveTablesScreen(s.f().scope());
        s.show(tables, [tables] { return !tables->loading(); });
    });
    // A name at the 64-unit cap at a table with a VIP player on the other team.
    add("live_tables_long_name", [](Stage& s) {
        s.signIn("u1");
        s.server->accounts().byId(QStringLiteral("u2"))->displayName =
            QStringLiteral(u"عبد الرحمن ولد سيدي محمد ").repeated(3).left(64);
        s.quickMatch("u2");
        s.quickMatch("u4");
        auto* tables = new LiveTablesScreen(s.f().scope());
        s.show(tables, [tables] { return !tables->loading(); });
    });
    add("live_tables_none", [](Stage& s) {
        s.signIn("u1");
        auto* tables = new LiveTablesScreen(s.f().scope());
        s.show(tables, [tables] { return !tables->loading(); });
    });
    add("live_tables_loading", [](Stage& s) {
        // The silent server keeps the list loading, so no ready check is given.
        s.signInWaiting(waitingPlayer());
        s.show(new LiveTablesScreen(s.f().scope()));
    });
    add("live_tables_signed_out", [](Stage& s) {
        s.session();
        s.show(new LiveTablesScreen(s.f().scope()));
    });
    return entries;
}

}  // namespace vorlen::gallery
