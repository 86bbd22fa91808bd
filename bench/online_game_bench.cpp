// The online controller applying table snapshots and publishing their view records, on the
// virtual clock. The socket has no channel: snapshots are handed to the client's event signal.
#include <QCoreApplication>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include "app/core/virtual_scheduler.h"
#include "app/game/online/online_game_controller.h"

namespace {

using namespace vorlen;

// A trick in play as the viewer at seat 1 sees it, with `cards` cards on the table.
GameEvent playingSnapshot(int cards) {
    GameEvent s;
    s.phase = QStringLiteral("playing");
    s.seat = 1;
    s.myHand = {QStringLiteral("T7"), QStringLiteral("TA"),  QStringLiteral("HJ"),
                QStringLiteral("H9"), QStringLiteral("S10"), QStringLiteral("SK"),
                QStringLiteral("C8"), QStringLiteral("CQ")};
    s.handCounts = {8, 8, 8, 8};
    s.bid = QStringLiteral("H");
    s.bidderSeat = 0;
    s.dealerSeat = 3;
    const QStringList played{QStringLiteral("T8"), QStringLiteral("T9"), QStringLiteral("T10")};
    for (int i = 0; i < cards; ++i) s.trick.append({(2 + i) & 3, played[i]});
    s.turn = 1;
    s.yourTurn = true;
    s.legalCards = {QStringLiteral("T7"), QStringLiteral("TA")};
    s.canAccuseFouja = true;
    for (int seat = 0; seat < 4; ++seat)
        s.players.append(
            {seat, QStringLiteral("p%1").arg(seat), QStringLiteral("Player %1").arg(seat)});
    return s;
}

struct Table {
    VirtualScheduler clock;
    ScopedScheduler installed{clock};
    LiveTableClient* client = nullptr;
    std::unique_ptr<OnlineGameController> game;

    Table() {
        auto owned = LiveTableClient::connect(QUrl(QStringLiteral("ws://127.0.0.1/vorlen/ws")),
                                              [](const QUrl&) { return nullptr; });
        client = owned.get();
        game = std::make_unique<OnlineGameController>(std::move(owned), [](GameSound) {});
    }
};

// One snapshot that adds a card to the trick: queued, applied, its pauses run out, then the
// records the table reads.
void ApplySnapshotAndPublish(benchmark::State& state) {
    Table table;
    const std::array<GameEvent, 3> snapshots{playingSnapshot(1), playingSnapshot(2),
                                             playingSnapshot(3)};
    std::size_t next = 0;
    for (auto _ : state) {
        Q_EMIT table.client->eventReceived(snapshots[next]);
        next = (next + 1) % snapshots.size();
        table.clock.advance(450);
        benchmark::DoNotOptimize(table.game->tableView());
        benchmark::DoNotOptimize(table.game->bidBar());
        benchmark::DoNotOptimize(table.game->seatPlayers());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ApplySnapshotAndPublish)->Unit(benchmark::kMicrosecond);

// The records alone, as a table sync reads them.
void PublishViewRecords(benchmark::State& state) {
    Table table;
    Q_EMIT table.client->eventReceived(playingSnapshot(2));
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.game->tableView());
        benchmark::DoNotOptimize(table.game->bidBar());
        benchmark::DoNotOptimize(table.game->seatPlayers());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PublishViewRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("vorlen.socket.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
