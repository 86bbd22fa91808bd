// Cost of one computer-player decision.
#include <benchmark/benchmark.h>

#include "app/game/ai_strategy.h"
#include "deck.h"

namespace vorlen {
namespace {

// Eight seeded deals to cycle through, so branches see varied hands.
std::vector<Hands> sampleDeals() {
    // The fixed seed makes every run benchmark the same eight deals.
    std::vector<Hands> deals;
    Lcg rng(11);
    for (int i = 0; i < 8; ++i) {
        // Each deal goes through the opening deal and then the rest, which gives full hands.
        auto [hands, rest] = dealOpening(shuffle(buildDeck(), rng));
        deals.push_back(dealRest(hands, rest));
    }
    return deals;
}

void AiBid(benchmark::State& state) {
    const auto deals = sampleDeals();
    auto bidding = createBidding(0);
    // One suit bid is applied before the loop, so each timed decision answers that bid.
    applyBidAction(bidding, BidAction::make(Bid::ofSuit(Suit::carreau)));
    std::size_t i = 0;
    for (auto _ : state) {
        // i & 7 cycles through the eight deals; only the first five cards of seat 1's hand are
        // passed.
        const auto& hand = deals[i++ & 7][1];
        benchmark::DoNotOptimize(aiBid(bidding, std::span(hand).first(5)));
    }
}
BENCHMARK(AiBid);

void AiPlay(benchmark::State& state) {
    const auto deals = sampleDeals();
    // Seat 2 answers a two-card trick under a spade bid.
    const Trick trick{{{Suit::coeur, Rank::K}, 0}, {{Suit::coeur, Rank::r9}, 1}};
    const Bid bid = Bid::ofSuit(Suit::pique);
    Lcg rng(3);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& hand = deals[i++ & 7][2];
        // The rng is shared across iterations, so each decision gets a new draw.
        benchmark::DoNotOptimize(aiPlay(2, hand, trick, bid, {.rng = &rng, .foujaChance = 0.06}));
    }
}
BENCHMARK(AiPlay);

void AiLead(benchmark::State& state) {
    const auto deals = sampleDeals();
    std::size_t i = 0;
    // An empty trick means seat 0 leads, under a sans bid.
    for (auto _ : state) benchmark::DoNotOptimize(aiPlay(0, deals[i++ & 7][0], {}, Bid::sans()));
}
BENCHMARK(AiLead);

}  // namespace
}  // namespace vorlen

BENCHMARK_MAIN();
