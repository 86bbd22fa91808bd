// Whole seeded offline matches through OfflineGameController on the virtual clock, with an idle
// user.
#include <QCoreApplication>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include "app/game/offline/headless_match.h"

namespace {

void OfflineMatch(benchmark::State& state) {
    // Info logging of the offline game is turned off, so log output is not part of the timing.
    QLoggingCategory::setFilterRules(QStringLiteral("vorlen.offline.game.info=false"));
    std::uint32_t seed = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        // The seed goes up each iteration, so every iteration plays a different match.
        const auto match = vorlen::playHeadlessMatch(seed++);
        rounds += match.rounds;
        benchmark::DoNotOptimize(match.team0Total);
    }
    // One item is one match; the counter is the mean number of rounds over all matches played.
    state.SetItemsProcessed(state.iterations());
    state.counters["rounds_per_match"] =
        benchmark::Counter(static_cast<double>(rounds) / static_cast<double>(state.iterations()));
}
BENCHMARK(OfflineMatch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The Qt application object is created before any benchmark runs and lives for the whole run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
