// Frames of the table screen from warm caches at its busiest: a deal in the air while the last
// trick is collected, a full hand with three fans while a trick flies off and the emblem fades,
// and the same with a gift flying across the table. Each is painted whole, and the gift case also
// as a shown window paints it: only the area each frame asks for. Rebuilds at rest (a trick
// played card by card) are painted whole and only where they ask. Also the time from start to the
// first painted table (card art, page, first frame).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <QCoro/QCoroTask>

#include "app/core/virtual_scheduler.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/game/game_page.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/app_style.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/standalone_shell.h"
#include "app/ui/table/table_canvas.h"

using namespace vorlen;

namespace {

std::vector<Card> cards(std::initializer_list<const char*> codes) {
    std::vector<Card> out;
    for (auto code : codes) out.push_back(*cardFromCode(code));
    return out;
}

// A table whose clock moves 16 ms per frame; the deal and the trick restart when they end.
struct Busy {
    VirtualScheduler clock;
    ScopedScheduler installed{clock};
    TableCanvas table;
    QImage target;
    TableInputs in;
    bool dealing;
    bool gift;
    bool window;
    int round = 0;

    Busy(QSize size, bool deal, bool withGift = false, bool asWindow = false)
        : target(size, QImage::Format_ARGB32_Premultiplied),
          dealing(deal),
          gift(withGift),
          window(asWindow) {
        table.resize(size);
        // Shown, the table runs its frame ticker on the clock and says what each frame repaints.
        if (window) table.show();
        in.view.phase = deal ? GamePhase::dealing : GamePhase::playing;
        in.view.dealerSeat = 1;
        in.view.handCounts = {8, 8, 8, 8};
        if (!deal) in.view.myHand = cards({"T7", "T9", "CA", "C10", "HK", "HQ", "SJ", "S8"});
        in.view.bid = Bid{BidType::suit, Suit::coeur};
        in.view.bidderSeat = 2;
        in.view.yourTurn = !deal;
        in.view.turnDuration = std::chrono::seconds(15);
        in.seatPlayers.resize(4);
        for (int k = 0; k < 4; ++k) {
            in.seatPlayers[size_t(k)].displayName = QStringLiteral("Joueur %1").arg(k);
            in.seatPlayers[size_t(k)].emoji = QStringLiteral("🙂");
            in.seatPlayers[size_t(k)].vip = k == 2;
        }
        restart();
        for (int i = 0; i < 120; ++i) frame();  // warm every cache
    }

    void restart() {
        ++round;
        in.view.dealingRest = round % 2 == 0;
        in.view.turnToken = round;
        const auto trick =
            round % 2 ? cards({"HA", "H10", "HK", "H9"}) : cards({"SA", "S10", "SK", "S9"});
        in.view.trick.clear();
        for (int k = 0; k < 4; ++k) in.view.trick.push_back({trick[size_t(k)], k});
        in.view.trickWinner.reset();
        if (gift) {
            // A crown from the partner to the user, a new flight every other trick.
            GiftFlight flight;
            flight.id = round / 2;
            flight.fromSeat = 2;
            flight.toSeat = 0;
            flight.fromName = QStringLiteral("Joueur 2");
            flight.toName = QStringLiteral("Joueur 0");
            flight.visuals = giftVisualsFor(QStringLiteral("crown"));
            in.giftFlight = flight;
        }
        table.setInputs(in);
        {
            QPainter painter(&target);
            table.paintTable(painter);  // the trick's cards settle after their first frame
        }
        in.view.trickWinner = 2;  // the collection starts
        table.setInputs(in);
    }

    void frame() {
        clock.advance(16);
        if (clock.nowMs() % 1008 < 16) restart();
        QPainter painter(&target);
        if (window) painter.setClipRegion(table.lastFrameArea());
        table.paintTable(painter);
    }
};

void runBusy(benchmark::State& state, QSize size, bool deal, bool gift = false,
             bool window = false) {
    Busy busy(size, deal, gift, window);
    for (auto _ : state) {
        busy.frame();
        benchmark::DoNotOptimize(busy.target.constBits());
    }
}

void BM_DealAndCollect_1920x1080(benchmark::State& state) {
    runBusy(state, {1920, 1080}, true);
}
void BM_DealAndCollect_Phone400x820(benchmark::State& state) {
    runBusy(state, {400, 820}, true);
}
void BM_HandFansAndCollect_1920x1080(benchmark::State& state) {
    runBusy(state, {1920, 1080}, false);
}
void BM_HandFansAndCollect_Phone400x820(benchmark::State& state) {
    runBusy(state, {400, 820}, false);
}
void BM_GiftInFlightDuringCollect_1920x1080(benchmark::State& state) {
    runBusy(state, {1920, 1080}, false, true);
}
void BM_GiftInFlightDuringCollect_Window_1920x1080(benchmark::State& state) {
    runBusy(state, {1920, 1080}, false, true, true);
}
BENCHMARK(BM_GiftInFlightDuringCollect_1920x1080)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_GiftInFlightDuringCollect_Window_1920x1080)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_DealAndCollect_1920x1080)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DealAndCollect_Phone400x820)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_HandFansAndCollect_1920x1080)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_HandFansAndCollect_Phone400x820)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// One trick played out at rest, card by card: each card, the turn passing and the hand it
// leaves rebuild the table, which paints either whole or only the area the rebuild asks for.
struct Rebuilds {
    VirtualScheduler clock;
    ScopedScheduler installed{clock};
    TableCanvas table;
    QImage target;
    TableInputs in;
    bool whole;
    size_t played = 0;

    Rebuilds(QSize size, bool paintWhole)
        : target(size, QImage::Format_ARGB32_Premultiplied), whole(paintWhole) {
        table.resize(size);
        in.view.phase = GamePhase::playing;
        in.view.myHand = cards({"T7", "T9", "CA", "C10", "HK", "HQ", "SJ", "S8"});
        in.view.bid = Bid{BidType::suit, Suit::coeur};
        in.view.bidderSeat = 2;
        in.view.turnDuration = std::chrono::seconds(15);
        in.seatPlayers.resize(4);
        for (int k = 0; k < 4; ++k) {
            in.seatPlayers[size_t(k)].displayName = QStringLiteral("Joueur %1").arg(k);
            in.seatPlayers[size_t(k)].emoji = QStringLiteral("🙂");
        }
        for (int i = 0; i < 16; ++i) next();  // warm every cache
    }

    void next() {
        const auto trick = cards({"SA", "S10", "SK", "S9"});
        const size_t seat = played % 5;
        in.view.trick.clear();
        for (size_t k = 0; k < std::min<size_t>(seat, 4); ++k) {
            in.view.trick.push_back({trick[k], int(k + 1) % 4});
        }
        in.view.handCounts = {8, seat > 0 ? 7 : 8, seat > 1 ? 7 : 8, seat > 2 ? 7 : 8};
        in.view.turn = int(seat + 1) % 4;
        in.view.yourTurn = in.view.turn == 0;
        in.view.turnToken = int(played);
        ++played;
        table.setInputs(in);
        QPainter painter(&target);
        if (!whole) painter.setClipRegion(table.lastRebuildArea());
        table.paintTable(painter);
        painter.end();
        clock.advance(2000);  // everything at rest again
    }
};

void runRebuilds(benchmark::State& state, bool whole) {
    Rebuilds rebuilds({1920, 1080}, whole);
    for (auto _ : state) {
        rebuilds.next();
        benchmark::DoNotOptimize(rebuilds.target.constBits());
    }
}

void BM_TrickRebuilds_Whole_1920x1080(benchmark::State& state) {
    runRebuilds(state, true);
}
void BM_TrickRebuilds_Area_1920x1080(benchmark::State& state) {
    runRebuilds(state, false);
}
BENCHMARK(BM_TrickRebuilds_Whole_1920x1080)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_TrickRebuilds_Area_1920x1080)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// From nothing to the first painted table: the card art is rendered, the page makes its match
// and the table paints its first frame into a 1920 x 1080 window.
void firstPaintedTable(PictureCaches& pictures) {
    QElapsedTimer timer;
    timer.start();
    QCoro::waitFor(preloadCardArt(pictures.art));
    const qint64 art = timer.elapsed();
    StandaloneShell shell;
    AppFrame frame(shell.themes, shell.settings);
    frame.resize(1920, 1080);
    auto* page = new GamePage(frame.scope(), shell.sfx);
    frame.navigator().setRoot(page);
    QImage target(frame.size(), QImage::Format_ARGB32_Premultiplied);
    frame.render(&target);
    std::printf("first painted table: %lld ms (card art %lld ms)\n",
                static_cast<long long>(timer.elapsed()), static_cast<long long>(art));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyAppStyle();
    // The run's pictures, in use for everything it draws.
    PictureCaches pictures;
    const PictureCaches::Use usePictures(&pictures);
    firstPaintedTable(pictures);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
