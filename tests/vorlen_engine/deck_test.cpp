/*
 * Tests the seeded Lcg generator and the deck built on it. Lcg keeps a 32-bit state: next()
 * returns a double and moves the state, and below(n) must give floor(next() * n). shuffle returns
 * a new list and uses one draw per card except the last. dealOpening gives four hands of five
 * cards and leaves twelve; dealRest then gives three more to each hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "deck.h"
#include "engine_test_helpers.h"

namespace vorlen {
namespace {

using test::codes;

TEST(Lcg, SeedZeroGivesTheKnownStream) {
    Lcg rng(0);
    // The state is read after each draw, so the pinned values fix both the stream and the stored
    // state.
    EXPECT_DOUBLE_EQ(rng.next(), 0.23606797284446657);
    EXPECT_EQ(rng.state, 1013904223u);
    EXPECT_DOUBLE_EQ(rng.next(), 0.278566908556968);
    EXPECT_EQ(rng.state, 1196435762u);
    EXPECT_DOUBLE_EQ(rng.next(), 0.8195337599609047);
    EXPECT_EQ(rng.state, 3519870697u);
}

TEST(Lcg, OnlyTheLowThirtyTwoBitsOfTheSeedCount) {
    // 2^32 reduces to 0 and -1 to 0xFFFFFFFF, so only the seed modulo 2^32 matters.
    Lcg a(0), b(std::int64_t{1} << 32);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.next(), b.next());
    EXPECT_EQ(Lcg(-1).state, 0xFFFFFFFFu);
}

TEST(Lcg, BelowIsFloorOfNextTimesN) {
    // Edge states (0, just below 2^32) and a long stream, for every size the game draws.
    for (std::uint32_t start : {0u, 1u, 0xFFFFFFFFu, 0x80000000u, 12345u}) {
        Lcg doubles(start), integers(start);
        for (int k = 0; k < 2000; ++k) {
            // n cycles through 1 to 32, and both generators advance one draw per step, so they
            // stay in step.
            const int n = 1 + k % 32;
            ASSERT_EQ(integers.below(n), static_cast<int>(doubles.next() * n)) << start << ' ' << k;
        }
    }
}

TEST(Deck, SeedZeroShuffleAndDeal) {
    const auto deck = buildDeck();
    Lcg rng(0);
    const auto shuffled = shuffle(deck, rng);
    EXPECT_EQ(codes(shuffled),
              "C8 SJ SA HJ T10 S10 T8 HQ T9 CK HK TK H9 TQ TJ C10 S8 T7 SQ HA CA H8 CQ CJ S9 SK "
              "H7 C9 H10 S7 C7 TA");
    // shuffle leaves its input unchanged.
    EXPECT_EQ(deck, buildDeck()) << "the input stays untouched";
    Lcg counter(0);
    for (int i = 0; i < 31; ++i) counter.next();
    EXPECT_EQ(rng.state, counter.state) << "31 draws for 32 cards";

    // Three cards to each seat, then two more: hands[0] gets shuffled[0..2] and shuffled[12..13],
    // hands[3] gets [9..11] and [18..19], and rest is [20..31].
    auto [hands, rest] = dealOpening(shuffled);
    EXPECT_EQ(codes(hands[0]), "C8 SJ SA H9 TQ");
    EXPECT_EQ(codes(hands[3]), "CK HK TK SQ HA");
    EXPECT_EQ(codes(rest), "CA H8 CQ CJ S9 SK H7 C9 H10 S7 C7 TA");

    // Gives rest out three at a time in seat order (hands[0] gets rest[0..2], hands[3] gets
    // rest[9..11]) and returns the same array it filled.
    auto& dealt = dealRest(hands, rest);
    EXPECT_EQ(&dealt, &hands);
    EXPECT_EQ(codes(hands[0]), "C8 SJ SA H9 TQ CA H8 CQ");
    EXPECT_EQ(codes(hands[1]), "HJ T10 S10 TJ C10 CJ S9 SK");
    EXPECT_EQ(codes(hands[2]), "T8 HQ T9 S8 T7 H7 C9 H10");
    EXPECT_EQ(codes(hands[3]), "CK HK TK SQ HA S7 C7 TA");
}

TEST(Deck, ShuffleIsAPermutationForManySeeds) {
    const auto deck = buildDeck();
    for (const std::int64_t seed : {1LL, 7LL, 12345LL, 4294967295LL, -3LL}) {
        Lcg rng(seed);
        auto shuffled = shuffle(deck, rng);
        // Sorting by index must restore the deck exactly, which shows each card appears once.
        std::sort(shuffled.begin(), shuffled.end(),
                  [](Card a, Card b) { return a.index() < b.index(); });
        EXPECT_EQ(shuffled, CardList(deck)) << seed;
    }
}

TEST(Deck, ShortDecksAreRefused) {
    const auto deck = buildDeck();
    // 19 cards fall one short of the 20 needed for the opening deal, and 11 fall one short of the
    // 12 for the rest.
    EXPECT_THROW(dealOpening(std::span(deck).first(19)), std::invalid_argument);
    Hands hands;
    EXPECT_THROW(dealRest(hands, std::span(deck).first(11)), std::invalid_argument);
    // The refusal comes before any card is dealt, so the hands stay empty.
    EXPECT_TRUE(hands[0].empty());
}

TEST(CardList, HoldsAtMostTheWholeDeck) {
    const auto deck = buildDeck();
    CardList list(deck);
    // The list holds at most 32 cards; appendWhere refuses even when the predicate would take no
    // card.
    EXPECT_THROW(list.push_back(deck[0]), std::length_error);
    EXPECT_THROW(list.appendWhere(std::span(deck).first(1), [](Card) { return false; }),
                 std::length_error);
    // remove reports whether the card was there; later cards shift down, so index 5 now holds
    // deck[6].
    EXPECT_TRUE(list.remove(deck[5]));
    EXPECT_FALSE(list.remove(deck[5]));
    EXPECT_EQ(list.size(), 31u);
    EXPECT_EQ(list[5], deck[6]);
}

}  // namespace
}  // namespace vorlen
