// online_shots [outdir]: <outdir>/<stage>_<lang>_<size>.png for every stage of the online page,
// at the phone's window, the desktop's, the one the program opens on a 1920 x 1080 screen and the
// smallest it allows.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QPalette>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/spawn.h"
#include "app/core/virtual_scheduler.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/api_config.h"
#include "app/session/session_controller.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/kit/app_style.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/motion.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/standalone_shell.h"
#include "app/ui/online/chat_sheet.h"
#include "app/ui/online/online_banners.h"
#include "app/ui/online/online_game_page.h"
#include "app/ui/online/online_lobby.h"
#include "app/ui/online/online_menu.h"
#include "app/ui/online/player_sheet.h"
#include "app/ui/table/table_canvas.h"
#include "runner/window_placement.h"
#include "tools/fake_backend/server/game_server.h"
#include "tools/online_shots/online_player.h"

namespace {

using namespace vorlen;

// One window size the stages are shot at; its name ends each picture's file name, as in
// menu_ar_phone.png.
struct Shape {
    const char* name;
    QSize size;
    // Above 0 the page's frame sits this far inside a larger window, to show that nothing is
    // placed in window coordinates instead of its own.
    int inset = 0;
};
// The window the program opens on a 1920 x 1080 screen.
constexpr runner::WindowPlacement kDefaultWindow = runner::placeWindow({0, 0, 1920, 1080}, 1.0);
// Every entry gets a full run in each of the two languages, so 14 runs in all. The two inset
// entries repeat the phone and desktop sizes inside a larger host window; for example phone_inset
// gives a 400 x 820 frame in a 448 x 868 window.
constexpr Shape kShapes[] = {{"phone", {400, 820}},
                             {"desktop", {1280, 800}},
                             {"default", {kDefaultWindow.width, kDefaultWindow.height}},
                             {"narrow", {720, 800}},
                             {"minimum", {720, 620}},
                             {"phone_inset", {400, 820}, 24},
                             {"desktop_inset", {1280, 800}, 40}};

// One run of every stage for one language and one shape, with its own in-process server, virtual
// clock and shell. Members are built in declaration order, so _installed is set up from _clock
// before _shell and _server exist and is destroyed after them.
class Shots {
public:
    // The seed is fixed, so every run starts from the same server state. The config is taken from
    // the server's origin only after the server is built, replacing the default that _config was
    // initialised with.
    Shots(bool french, Shape shape, QDir out)
        : _french(french), _shape(shape), _out(std::move(out)) {
        server::GameServerOptions options;
        options.port = 0;
        options.seed = 5;
        options.table.rounds = 1;
        options.table.aiDelayMs = 400;
        options.table.quickFillMs = 600000;
        _server = std::make_unique<server::GameServer>(options);
        _config = ApiConfig::fromOrigin(_server->origin());
        // Locale for the settings that players share; main has already called useLanguage for the
        // same choice.
        _shell.settings.setLocale(french ? QStringLiteral("fr") : QStringLiteral("ar"));
    }

    // Stages run in a fixed order and each one relies on the state the one before it left, so the
    // host and guest must stay at the same table until the reconnect stage.
    void run() {
        auto host = signIn("+22220000001");
        auto guest = signIn("+22220000002");
        OnlineGamePage& page = host->open();
        OnlineGamePage& other = guest->open();
        // Both pages must be visible before the first picture.
        until([&] { return page.isVisible() && other.isVisible(); });
        shot(*host, "menu");

        page.menu().createButton()->click();
        // The lobby is shot only once its friends list has loaded, not as soon as it exists.
        until([&] { return page.lobby() && !page.lobby()->friends().isEmpty(); });
        shot(*host, "lobby");
        page.controller().inviteToSeat(QStringLiteral("u2"), 2);
        until([&] { return other.inviteBanner().isVisible(); });
        shot(*guest, "invite_banner");
        other.inviteBanner().joinButton()->click();
        // Waits until the host's seat 2 is filled, which happens only after the guest's join has
        // come back through the server.
        until([&] { return page.lobby() && page.lobby()->table()->slotAt(2)->filled(); });
        shot(*host, "lobby_friend");

        page.lobby()->startButton()->click();
        // Waits for dealing to finish and the hand to arrive, with a cap of 4000 rounds (200 s of
        // virtual time at 50 ms each) instead of the usual 3000.
        until(
            [&] {
                return page.table().bidBar() != nullptr && !page.table().dealingLayer() &&
                       !page.table().inputs().view.myHand.empty();
            },
            4000);
        // One more virtual second before the shot.
        for (int i = 0; i < 10; ++i) step(100);
        shot(*host, "bidding");

        // One chat line from the host, one from the guest in the run's language, and one reaction;
        // the host's log must hold at least two entries before the shot.
        page.controller().chat(QStringLiteral("salam"));
        other.controller().chatText(_french ? QStringLiteral("Bonne partie à tous !")
                                            : QStringLiteral("بالتوفيق للجميع!"));
        other.controller().react(QStringLiteral("👏"));
        until([&] { return page.controller().chatLog().size() >= 2; });
        pump(10);
        shot(*host, "bidding_chat");
        page.openChat();
        pump(10);
        shot(*host, "chat_sheet");

        // A long press on the guest's line: report or block, then the report dialog.
        for (auto* bubble : host->frame.findChildren<ChatLogBubble*>()) {
            if (bubble->reportable()) {
                Q_EMIT bubble->reportRequested();
                break;
            }
        }
        // The report row is found by object name, and the same name is then used to click it.
        until([&] { return host->frame.findChild<QWidget*>(QStringLiteral("online.reportRow")); });
        pump(10);
        shot(*host, "report_block");
        host->frame.findChild<QAbstractButton*>(QStringLiteral("online.reportRow"))->click();
        until([&] { return host->frame.findChild<QWidget*>(QStringLiteral("reportDialog")); });
        pump(10);
        shot(*host, "report_dialog");
        // Two closes remove the two layers opened above the page, the dialog first, leaving the
        // page on top for the next sheet.
        closeTop(*host);
        closeTop(*host);

        page.openPlayerSheet(2);
        // The player sheet is shot only after it stops loading, not while its placeholder is still
        // up.
        until([&] {
            const auto* sheet = host->frame.findChild<PlayerSheet*>();
            return sheet && !sheet->loading();
        });
        pump(10);
        shot(*host, "player_sheet");
        closeTop(*host);

        // Seat list for the gift sheet; the next two calls show every seat and an empty list.
        page.openGiftSheet({2});
        pump(10);
        shot(*host, "gift_sheet");
        closeTop(*host);
        // Everybody at the table, names wrapping over lines; then nobody to give to.
        page.openGiftSheet({1, 2, 3});
        pump(10);
        shot(*host, "gift_sheet_all");
        closeTop(*host);
        page.openGiftSheet({});
        pump(10);
        shot(*host, "gift_sheet_nobody");
        closeTop(*host);
        // Waits until the gift has a flight before stepping partway into it.
        page.controller().sendGift(2, QStringLiteral("crown"));
        until([&] { return page.controller().currentFlight().has_value(); });
        // Halfway through the travel.
        for (int i = 0; i < 6; ++i) step(100);
        shot(*host, "gift_in_flight");

        page.controller().dismissNotice();
        // The server drops the host's table sockets; the run waits for the banner to show and then
        // to go again, so later stages start connected.
        _server->hub().cutTableSockets(QStringLiteral("u1"));
        until([&] { return page.reconnectingBanner().isVisible(); });
        shot(*host, "reconnect_banner");
        until([&] { return !page.reconnectingBanner().isVisible(); });

        // A quick match waiting for players, and a code that opens nothing.
        auto third = signIn("+22220000003");
        OnlineGamePage& waiting = third->open();
        until([&] { return waiting.isVisible(); });
        waiting.menu().quickButton()->click();
        until([&] { return waiting.lobby() != nullptr; });
        shot(*third, "matchmaking");
        auto fourth = signIn("+22220000004");
        OnlineGamePage& lost = fourth->open();
        until([&] { return lost.isVisible(); });
        lost.controller().joinByCode(QStringLiteral("NOPE42"));
        // Waits for the error stage that the unknown code leads to.
        until([&] { return lost.stage() == OnlineGamePage::Stage::error; });
        shot(*fourth, "error_view");

        // A match against the computers, watched from the stands to its end.
        auto player = signIn("+22220000005");
        OnlineGamePage& alone = player->open();
        until([&] { return alone.isVisible(); });
        alone.menu().createButton()->click();
        until([&] { return alone.lobby() != nullptr; });
        alone.lobby()->startButton()->click();
        until([&] { return alone.stage() == OnlineGamePage::Stage::playing; });
        auto fan = signIn("+22220000006");
        // Opening with u5's table id makes this player a spectator of that table.
        OnlineGamePage& stands = fan->open(_server->hub().tableOf(QStringLiteral("u5"))->id());
        until([&] { return stands.stage() == OnlineGamePage::Stage::playing; });
        // Each poll plays at most one move for the lone player and then checks the spectator's
        // panel; the cap rises to 20000 rounds because a whole match has to finish.
        until(
            [&] {
                playTurn(alone.table());
                return stands.table().resultPanel() != nullptr;
            },
            20000);
        // Without the match's moments the panel's first picture is made on the text thread and
        // shown by the next frames, which run on the clock.
        for (int i = 0; i < 200; ++i) step(16);
        shot(*fan, "spectator_result");
        // The player's own panel can arrive after the spectator's, so it is waited for separately.
        until([&] { return alone.table().resultPanel() != nullptr; });
        alone.controller().dismissNotice();
        pump(10);
        shot(*player, "result");
        // Its end, where "Menu" and "New match" wait below the match's moments.
        const QPointF centre = alone.table().resultPanel()->panelRect().center();
        // A wheel turn of 100 notches of 120, aimed at the panel's centre; the negative y scrolls
        // the panel down to its end.
        QWheelEvent wheel(centre, alone.table().mapToGlobal(centre), QPoint(), QPoint(0, -12000),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&alone.table(), &wheel);
        pump(10);
        shot(*player, "result_end");
    }

private:
    // Builds a player, in a grey host window when the shape has an inset, and signs it in through
    // the server with a coroutine, spinning the loop until it finishes. If sign-in never finishes,
    // until only prints a message and the player comes back unsigned.
    std::unique_ptr<OnlinePlayer> signIn(const char* phone) {
        QWidget* host = nullptr;
        if (_shape.inset > 0) {
            host = _hosts.emplace_back(std::make_unique<QWidget>()).get();
            host->setAutoFillBackground(true);
            host->setPalette(QPalette(QColor(0x30, 0x30, 0x30)));
            // Host is larger by the inset on every side, for example 1280 + 2 × 40 = 1360 wide for
            // desktop_inset.
            host->resize(_shape.size + 2 * QSize(_shape.inset, _shape.inset));
            host->show();
        }
        auto player = std::make_unique<OnlinePlayer>(_shell.themes, _shell.settings, _config,
                                                     _shape.size, nullptr, host);
        // The frame is placed at the inset offset inside the host window.
        if (host) player->frame.move(_shape.inset, _shape.inset);
        ApiClient api(_config);
        AuthSession auth;
        bool done = false;
        spawn(
            [](ApiClient& a, QString p, AuthSession& out, bool& flag,
               SessionController& s) -> QCoro::Task<> {
                out = co_await a.login(p, QString::fromLatin1(server::kSeededPassword));
                co_await s.signIn(out);
                flag = true;
            }(api, QString::fromLatin1(phone), auth, done, player->session),
            "shots sign-in");
        until([&] { return done; });
        return player;
    }

    // Plays what the table asks of its user: the first bid option, the first legal card.
    static void playTurn(const TableCanvas& table) {
        // With a bid bar it plays the first enabled option, or nothing when none is enabled. It
        // never falls through to play a card while a bar is shown.
        const TableInputs& in = table.inputs();
        if (in.bidBar && in.onBid) {
            for (const BidOption& option : in.bidBar->options) {
                if (option.enabled) return in.onBid(option.action);
            }
            return;
        }
        // Plays a card only on the user's own turn, and only when there is a legal card and a play
        // handler.
        if (in.view.yourTurn && !in.view.legalCards.empty() && in.onPlay)
            in.onPlay(*in.view.legalCards.begin());
    }

    // One tick: handle pending events for at most 5 ms, give the sockets a real millisecond,
    // advance virtual time, then deliver what that time released. Doing the network wait first
    // lets incoming data be queued before the clock fires timers.
    void step(qint64 ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QEventLoop network;  // a real millisecond for the sockets
        QTimer::singleShot(1, &network, &QEventLoop::quit);
        network.exec();
        _clock.advance(ms);
        // processEvents does not handle DeferredDelete, so deleteLater'd objects are removed here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Ticks that handle events and sockets without moving virtual time.
    void pump(int rounds) {
        for (int i = 0; i < rounds; ++i) step(0);
    }
    // Checks before every tick, by default up to 3000 ticks of 50 ms (150 s virtual). On timeout
    // it only prints, and the run goes on from whatever state it reached.
    void until(const std::function<bool()>& done, int rounds = 3000) {
        for (int i = 0; i < rounds && !done(); ++i) step(50);
        if (!done()) std::fprintf(stderr, "online_shots: a stage never came\n");
    }
    void closeTop(OnlinePlayer& player) {
        // Closes whatever is on top of the player's navigator, then lets its removal settle.
        player.frame.navigator().close(player.frame.navigator().top());
        pump(5);
    }
    void shot(OnlinePlayer& player, const char* stage) {
        // One more tick so the last change is painted. With an inset, window() is the host, so the
        // grey margin appears in the picture.
        step(0);
        const QString file = QStringLiteral("%1_%2_%3.png")
                                 .arg(QLatin1String(stage), _french ? "fr" : "ar", _shape.name);
        if (!player.frame.window()->grab().save(_out.filePath(file))) {
            std::fprintf(stderr, "online_shots: cannot write %s\n", qPrintable(file));
        }
    }

    bool _french;
    Shape _shape;
    // Held here, not by the players, because signIn returns the players to run.
    std::vector<std::unique_ptr<QWidget>> _hosts;  // outlive the players framed in them
    QDir _out;
    VirtualScheduler _clock;
    ScopedScheduler _installed{_clock};
    StandaloneShell _shell;
    std::unique_ptr<server::GameServer> _server;
    // Replaced in the constructor by the server's origin.
    ApiConfig _config = ApiConfig::current();
};

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, so no screen is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyAppStyle();
    // Keeps the pointer off every window so nothing is shot in a hover state.
    QCursor::setPos(-10000, -10000);
    Motion::setEnabled(false);
    // The run's pictures, in use for everything it draws.
    PictureCaches pictures;
    // The caches stay in use for the whole run, and card art is loaded once before any shot.
    const PictureCaches::Use usePictures(&pictures);
    QCoro::waitFor(preloadCardArt(pictures.art));
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("online_shots"));
    out.mkpath(QStringLiteral("."));
    // Language outside, shapes inside; each Shots and its server are destroyed at the end of its
    // iteration, and the flush then deletes what that teardown queued before the next run starts.
    for (const bool french : {false, true}) {
        useLanguage(french);
        for (const Shape& shape : kShapes) {
            Shots shots(french, shape, out);
            shots.run();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    return 0;
}
