// Throughput of the rules engine: deals, play rules, scoring and a whole random round.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bidding.h"
#include "deck.h"
#include "match_tracker.h"
#include "play.h"
#include "round.h"
#include "scoring.h"

namespace vorlen {
namespace {

// Returns an index into a vector of `count` elements, drawn with `rng.below`; the cast to int
// expects `count` to fit in an int.
int pick(Lcg& rng, std::size_t count) {
    return rng.below(static_cast<int>(count));
}

// A deal, a bidding tour of random legal actions, eight tricks of random legal plays, scoring.
int playRandomRound(Lcg& rng, int dealer) {
    Round round(dealer, rng);
    while (!round.bidding().finished) {
        const auto actions = round.legalBids();
        // Every bid is taken from `legalBids`, so the tour only ever takes actions the engine
        // offers.
        round.bid(actions[pick(rng, actions.size())]);
    }
    // The rest of the deck is dealt only once the bidding tour has finished.
    round.dealRest();
    while (!round.finished()) {
        const auto legal = round.legalCards();
        round.play(legal[pick(rng, legal.size())]);
        // After a full trick, it is counted and then collected before the next `legalCards` call.
        if (round.trickFull()) {
            round.countTrick();
            round.collectTrick();
        }
    }
    const RoundOutcome outcome = round.score();
    // The score difference ties the returned value to the whole round, so `DoNotOptimize` keeps
    // all of it.
    return outcome.team0 - outcome.team1;
}

void ShuffleAndDeal(benchmark::State& state) {
    // The deck is built and the generator seeded once, outside the timed loop, so each run times
    // the same sequence of shuffles and deals.
    const auto deck = buildDeck();
    Lcg rng(1);
    for (auto _ : state) {
        auto [hands, rest] = dealOpening(shuffle(deck, rng));
        dealRest(hands, rest);
        benchmark::DoNotOptimize(hands);
    }
}
BENCHMARK(ShuffleAndDeal);

void LegalPlays(benchmark::State& state) {
    const std::vector<Card> hand{{Suit::coeur, Rank::r7}, {Suit::trefle, Rank::A},
                                 {Suit::coeur, Rank::J},  {Suit::pique, Rank::r8},
                                 {Suit::coeur, Rank::K},  {Suit::carreau, Rank::r9},
                                 {Suit::trefle, Rank::Q}, {Suit::pique, Rank::r10}};
    // Each entry is a card and the seat that played it.
    const Trick trick{{{Suit::coeur, Rank::A}, 1}, {{Suit::coeur, Rank::r9}, 2}};
    for (auto _ : state) benchmark::DoNotOptimize(legalPlays(hand, trick));
}
BENCHMARK(LegalPlays);

void TrickWinner(benchmark::State& state) {
    const Trick trick{{{Suit::pique, Rank::A}, 1},
                      {{Suit::pique, Rank::r10}, 2},
                      {{Suit::coeur, Rank::r7}, 3},
                      {{Suit::coeur, Rank::J}, 0}};
    // The trick mixes two pique cards with two coeur cards under a coeur bid.
    const Bid bid = Bid::ofSuit(Suit::coeur);
    for (auto _ : state) benchmark::DoNotOptimize(trickWinner(trick, bid));
}
BENCHMARK(TrickWinner);

void ScoreRound(benchmark::State& state) {
    // `b` steps from 81 to 120 and wraps, so the call's inputs change every iteration; the two
    // totals always sum to 258 (b = 81 gives 129 and 129).
    int b = 81;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scoreRound(false, Bid::sans(), b + 48, 258 - b - 48));
        b = b == 120 ? 81 : b + 1;
    }
}
BENCHMARK(ScoreRound);

void RandomRound(benchmark::State& state) {
    Lcg rng(7);
    int dealer = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(playRandomRound(rng, dealer));
        // The dealer cycles 0, 1, 2, 3, 0 through the `& 3` mask.
        dealer = (dealer + 1) & 3;
    }
}
BENCHMARK(RandomRound);

// The insights of a played-out tracker: every seat, every moment.
MatchInsights sampleInsights() {
    MatchTracker tracker;
    const Bid bid = Bid::ofSuit(Suit::coeur);
    const Trick trick{{{Suit::coeur, Rank::J}, 0}, {{Suit::coeur, Rank::A}, 1}};
    for (int round = 0; round < 8; ++round) {
        // The first argument is true for rounds 0, 3 and 6.
        tracker.roundStarted(round % 3 == 0, bid, round & 3);
        // The winning seat is `(t / 3 + round) & 3`, so round 1 with t = 4 gives seat 2.
        for (int t = 0; t < 8; ++t) tracker.trickWon(bid, trick, 31, (t / 3 + round) & 3);
        tracker.roundEnded("ok", 10 + round, 6);
    }
    return tracker.build(0);
}

void InsightsWrite(benchmark::State& state) {
    const auto insights = sampleInsights();
    for (auto _ : state) benchmark::DoNotOptimize(insights.toJson().dump());
}
BENCHMARK(InsightsWrite);

void InsightsRead(benchmark::State& state) {
    // The text is built once, so only parsing and `fromJson` are timed.
    const auto text = sampleInsights().toJson().dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(MatchInsights::fromJson(nlohmann::ordered_json::parse(text)));
}
BENCHMARK(InsightsRead);

}  // namespace
}  // namespace vorlen

BENCHMARK_MAIN();
