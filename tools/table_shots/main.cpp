// table_shots [out-dir]: plays one offline match per language and size on a virtual clock and
// renders the window at its key moments (dealing, bidding, the turn cue fading in, a trick, a
// Fouja claim, a round result, the match summary) to <out-dir>/<moment>_<lang>_<size>.png
// (default ./table_shots).
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMouseEvent>

#include <QCoro/QCoroTask>

#include <cstdio>
#include <set>

#include "app/core/virtual_scheduler.h"
#include "app/core/work_pool.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/game/game_page.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/app_style.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/standalone_shell.h"
#include "app/ui/table/table_canvas.h"

namespace {

using namespace vorlen;

// One window size to shoot: name goes into the file names (desktop or phone below) and size is the
// widget size in pixels.
struct Size {
    const char* name;
    QSize size;
};

// A seated online table in the VIP room with every seat extra: names with honours, ranks, a VIP
// player, gift buttons, reaction, gift and chat bubbles, bid bubbles, the reaction picker open,
// and another player's Fouja claim pending.
void shootOnlineLook(bool french, QSize size, const QDir& out) {
    useLanguage(french);
    // Declared before the canvas, so the canvas is destroyed first, while the clock is still
    // installed.
    VirtualScheduler clock;
    ScopedScheduler installed(clock);
    TableCanvas table;
    table.resize(size);
    TableInputs in;
    // cardFromCode is dereferenced unchecked, so each code here must parse as a suit letter T, C,
    // H or S followed by a rank text.
    for (auto code : {"T7", "T9", "CA", "C10", "HK", "HQ", "SJ", "S8"}) {
        in.view.myHand.push_back(*cardFromCode(code));
    }
    in.view.handCounts = {8, 7, 7, 8};
    in.view.phase = GamePhase::bidding;
    in.view.turn = 1;
    // One entry per seat: seat 0 has no bid, and seats 1 to 3 show sans, a coeur contract and a
    // pass.
    in.view.seatBids = {std::nullopt, SeatBid{BidAction::make(Bid::sans())},
                        SeatBid{BidAction::make(Bid::ofSuit(Suit::coeur))},
                        SeatBid{BidAction::pass()}};
    const QString names[] = {QStringLiteral("Sidi"), QStringLiteral("خديجة"),
                             QStringLiteral("Mohamed Lemine Ould Ahmed"), QStringLiteral("Aïcha")};
    for (int k = 0; k < 4; ++k) {
        SeatPlayer player;
        player.displayName = names[k];
        player.emoji = QStringList{"🙂", "🧕", "🎩", "👩"}[k];
        player.playerId = QStringLiteral("p%1").arg(k);
        // Ratings are 900, 1100, 1300 and 1500 for seats 0 to 3. Only seat 2 is VIP, the same
        // player that gets the honour emoji and the vip_flower gift.
        player.rating = 900 + 200 * k;
        player.vip = k == 2;
        in.seatPlayers.push_back(player);
    }
    in.honorEmojis = {{QStringLiteral("p2"), QStringLiteral("🏆")}};
    in.seatPlayerIds = std::vector<std::optional<QString>>{
        QStringLiteral("p0"), QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")};
    // Per-seat lists indexed like the seats: a reaction on seat 1, gifts on seats 2 and 3, and a
    // chat line on seat 3 in the shot's language.
    in.reactions = {std::nullopt, QStringLiteral("👏")};
    in.gifts = {std::nullopt, std::nullopt, QStringLiteral("vip_flower"), QStringLiteral("rose")};
    in.chats = {
        std::nullopt, std::nullopt, std::nullopt,
        french ? QStringLiteral("Bien joué partenaire !") : QStringLiteral("أحسنت يا شريك!")};
    in.allowed = {.react = true, .chat = true, .sendGift = true};
    in.onLeave = [] {};
    in.resultButtons.menu = true;
    in.vip = true;
    table.setInputs(in);
    // After two virtual seconds, a press and then a release at the reaction button's centre go
    // straight to the canvas to open the picker. Only the press carries a held button.
    clock.advance(2000);
    const QRectF button = table.reactionButtonRect();
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, button.center(), button.center(), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&table, &event);
    }
    // Files are online_ar.png or online_fr.png, because the false language flag is written as ar.
    table.grab().save(out.filePath(QStringLiteral("online_%1.png").arg(french ? "fr" : "ar")));
    // The same inputs are reused for the second picture: bids cleared, play phase and a Fouja
    // claim by seat 3, shot 300 ms later as freeze_<lang>.png.
    in.view.phase = GamePhase::playing;
    in.view.seatBids = {};
    in.view.foujaClaimBy = 3;
    table.setInputs(in);
    clock.advance(300);
    table.grab().save(out.filePath(QStringLiteral("freeze_%1.png").arg(french ? "fr" : "ar")));
}

// The user's card on its way to an online server that has not answered yet: the card stands
// lifted and the rest of the hand lies under the veil.
void shootPendingPlay(bool french, const Size& size, const QDir& out) {
    useLanguage(french);
    VirtualScheduler clock;
    ScopedScheduler installed(clock);
    TableCanvas table;
    table.resize(size.size);
    TableInputs in;
    for (auto code : {"T7", "T9", "CA", "C10", "HK", "HQ", "SJ", "S8"}) {
        in.view.myHand.push_back(*cardFromCode(code));
    }
    in.view.handCounts = {8, 8, 8, 8};
    in.view.phase = GamePhase::playing;
    in.view.bid = Bid::ofSuit(Suit::coeur);
    in.view.bidderSeat = 0;
    in.view.yourTurn = true;
    in.view.turnDuration = std::chrono::seconds(15);
    in.view.turnToken = 1;
    // Every card in hand is legal. After two seconds the ace of carreau (CA) is marked pending,
    // and the picture is taken 300 ms later.
    in.view.legalCards = {in.view.myHand.begin(), in.view.myHand.end()};
    in.onLeave = [] {};
    in.onPlay = [](Card) {};
    table.setInputs(in);
    clock.advance(2000);
    in.pendingPlay = *cardFromCode("CA");
    table.setInputs(in);
    clock.advance(300);
    table.grab().save(out.filePath(
        QStringLiteral("online_pending_%1_%2.png").arg(french ? "fr" : "ar", size.name)));
}

// Plays one full offline match in one language and size, saving each key moment once.
class Shooter {
public:
    Shooter(bool french, const Size& size, const QDir& out)
        : _french(french), _size(size), _out(out) {}

    // Order matters here. The clock is installed before the shell and frame exist, and _clock,
    // _frame and _table point at locals of this call, so they are valid only until it returns. The
    // page is swapped out and step(0) flushes deferred deletes before those locals are destroyed.
    void run() {
        useLanguage(french());
        VirtualScheduler clock;
        ScopedScheduler installed(clock);
        _clock = &clock;
        StandaloneShell shell;
        shell.settings.setName(french() ? QStringLiteral("Mariem") : QStringLiteral("مريم"));
        AppFrame frame(shell.themes, shell.settings);
        frame.resize(_size.size);
        frame.show();
        _frame = &frame;
        auto* page = new GamePage(frame.scope(), shell.sfx,
                                  {.seed = 77, .thinkRandom = [](int) { return 300; }});
        frame.navigator().setRoot(page);
        _table = &page->table();
        play();
        frame.navigator().setRoot(new QWidget);
        step(0);
    }

private:
    bool french() const { return _french; }

    // Moves virtual time by ms, then delivers posted deferred deletions and any other pending
    // events. step(0) only flushes events.
    void step(qint64 ms) {
        _clock->advance(ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void shoot(const QString& moment) {
        // Each moment is saved at most once per Shooter, so play() may ask for it again on every
        // step.
        if (_shot.contains(moment)) return;
        _shot.insert(moment);
        // Pictures made on worker threads (the whole felt, the stage's shadow, the pieces with
        // text) are in the shot.
        workPool().waitForDone();
        Fonts::textThread().waitForDone();
        QCoreApplication::processEvents();
        // For example, moment bidding in French at phone size gives bidding_fr_phone.png.
        const QString file =
            QStringLiteral("%1_%2_%3.png").arg(moment, french() ? "fr" : "ar", _size.name);
        // A failed save is only reported on stderr, and the run goes on.
        if (!_frame->grab().save(_out.filePath(file))) {
            std::fprintf(stderr, "table_shots: cannot write %s\n", qPrintable(file));
        }
    }

    // point is in canvas coordinates. The press and release are sent synchronously, then step(0)
    // lets the canvas's reactions run.
    void click(QPointF point) {
        const QPointF global = _table->mapToGlobal(point);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(_table, &event);
        }
        step(0);
    }

    void play() {
        // A lambda rather than a reference, so each call reads the canvas's current inputs after
        // steps and clicks.
        const auto& view = [this]() -> const TableView& { return _table->inputs().view; };
        qint64 dealStart = -1;
        // At most 20000 steps of 100 ms, plus the extra steps taken inside. If no decided result
        // appears by then, play() returns without a summary picture.
        for (int i = 0; i < 20000; ++i) {
            step(100);
            if (const auto* panel = _table->resultPanel()) {
                // A decided result ends the match with the summary shot. An undecided one is shot
                // once as result, and the loop keeps stepping.
                if (ResultPanel::decided(*_table->inputs().result)) {
                    shoot("summary");
                    return;
                }
                shoot("result");
                (void)panel;
                continue;
            }
            if (view().phase == GamePhase::dealing) {
                // dealStart is set on the first dealing step only and never reset, so dealing is
                // shot 700 ms into the first deal; later deals find the moment already shot.
                if (dealStart < 0) dealStart = _clock->nowMs();
                if (_clock->nowMs() - dealStart >= 700) shoot("dealing");
                continue;
            }
            if (const auto* bar = _table->bidBar()) {
                step(400);  // let the other seats' bubbles settle
                shoot("bidding");
                // Clicks the first enabled option, pairing options[k] with optionRects()[k].
                const auto& options = _table->inputs().bidBar->options;
                for (size_t k = 0; k < options.size(); ++k) {
                    if (options[k].enabled) {
                        click(bar->optionRects()[k].center());
                        break;
                    }
                }
                continue;
            }
            // Once per match, when at least two cards lie in a trick with no winner yet, waits 360
            // ms and shoots trick.
            if (view().phase == GamePhase::playing && view().trick.size() >= 2 &&
                !view().trickWinner && !_shot.contains("trick")) {
                step(360);
                shoot("trick");
            }
            if (!view().yourTurn || view().phase != GamePhase::playing) continue;
            // The turn cue part way through its fade-in.
            if (const double cue = _table->turnCue().opacity(_clock->nowMs()); cue > 0 && cue < 1) {
                shoot("turn");
            }
            // On the user's first turn in play, opens the Fouja claim, shoots it 100 ms later and
            // cancels it. continue then leaves the card to a later step.
            if (!_shot.contains("claim")) {
                click(_table->foujaButtonRect().center());
                step(100);
                shoot("claim");
                click(_table->claimPanel()->cancelRect().center());
                continue;
            }
            const auto& hand = view().myHand;
            // Plays the first legal card in hand order. handCardPoint is dereferenced, so every
            // legal card must have a point on the canvas.
            for (const auto& card : hand) {
                if (!view().legalCards.contains(card)) continue;
                click(*_table->handCardPoint(card));
                break;
            }
        }
    }

    bool _french;
    Size _size;
    QDir _out;
    VirtualScheduler* _clock = nullptr;
    AppFrame* _frame = nullptr;
    TableCanvas* _table = nullptr;
    std::set<QString> _shot;
};

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is created, so Qt starts on the offscreen platform without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyAppStyle();
    QCursor::setPos(-10000, -10000);
    // The run's pictures, in use for everything it draws.
    PictureCaches pictures;
    const PictureCaches::Use usePictures(&pictures);
    // Blocks until the card art is loaded into the caches, before any table is drawn.
    QCoro::waitFor(preloadCardArt(pictures.art));
    // The first argument names the output directory; otherwise table_shots under the working
    // directory is used. mkpath creates it along with any parents.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("table_shots"));
    out.mkpath(QStringLiteral("."));
    const Size sizes[] = {{"desktop", {1280, 800}}, {"phone", {400, 820}}};
    // For each language, Arabic (false) and then French, makes one online look at 720×900, then
    // for each size a pending-play picture and a full match.
    for (bool french : {false, true}) {
        shootOnlineLook(french, {720, 900}, out);
        for (const auto& size : sizes) {
            shootPendingPlay(french, size, out);
            Shooter(french, size, out).run();
        }
    }
    return 0;
}
