/*
 * Tests reading and writing MatchInsights as JSON. read parses the text with nlohmann and hands it
 * to MatchInsights::fromJson. The tests check that missing seats are padded to four and missing
 * fields get defaults, that out-of-range numbers clamp to int limits, and that wrong types throw
 * std::invalid_argument. They also check the writer's key order, its one-decimal scores and that
 * absent moments are left out, then a full write and read round trip.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "insights.h"

namespace vorlen {
namespace {

using Json = nlohmann::ordered_json;

// Json::parse throws its own exception on malformed text; every text used here is well formed.
MatchInsights read(const char* text) {
    return MatchInsights::fromJson(Json::parse(text));
}

TEST(Insights, ReaderPadsToFourSeatsAndDefaults) {
    // Fractional counts are cut toward zero: 3.9 tricks gives 3 and -2.7 units gives -2.
    const auto insights = read(R"({"seats": [{"seat": 3, "tricks": 3.9, "units": -2.7},
                                             {"seat": 0, "score": 12.5, "bids": null}]})");
    EXPECT_EQ(insights.winnerTeam, 0);
    EXPECT_EQ(insights.mvpSeat, 0);
    EXPECT_EQ(insights.rounds, 0);
    // The array position picks the slot, so seats[0] keeps the stored seat 3.
    EXPECT_EQ(insights.seats[0].seat, 3) << "position decides, not the seat value";
    EXPECT_EQ(insights.seats[0].tricks, 3);
    EXPECT_EQ(insights.seats[0].units, -2);
    EXPECT_EQ(insights.seats[0].score, 0.0);
    EXPECT_EQ(insights.seats[1].score, 12.5);
    // Slots with no entry get their own index as seat and defaults everywhere else.
    EXPECT_EQ(insights.seats[2], (SeatPerformance{.seat = 2}));
    EXPECT_EQ(insights.seats[3], (SeatPerformance{.seat = 3}));
    // Moments absent from the text stay empty.
    EXPECT_FALSE(insights.bestBid || insights.strongestCard || insights.longestStreak);
}

TEST(Insights, ReaderClampsHugeNumbersAndKeepsStraySeatsOutOfReach) {
    // 1e300 and 2^64-1 clamp to int max and -1e300 to int min; the fifth seats entry is never
    // read, even though it is not an object.
    const auto insights = read(R"({"winnerTeam": 1e300, "rounds": -1e300,
        "mvpSeat": 18446744073709551615, "longestStreak": {"seat": -9223372036854775808},
        "seats": [{"seat": 0}, {"seat": 1}, {"seat": 2}, {"seat": 3}, "ignored"]})");
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(insights.winnerTeam, kMax);
    EXPECT_EQ(insights.rounds, std::numeric_limits<int>::min());
    EXPECT_EQ(insights.mvpSeat, kMax);
    // performanceOf returns nullptr for a seat outside 0 to 3 and a pointer into seats otherwise.
    EXPECT_EQ(insights.performanceOf(insights.mvpSeat), nullptr);
    EXPECT_EQ(insights.performanceOf(insights.longestStreak->seat), nullptr);
    EXPECT_EQ(insights.performanceOf(3), &insights.seats[3]);
}

TEST(Insights, ReaderFailsOnWrongTypes) {
    // Each text breaks one type rule: a top level that is not an object, a string or bool where a
    // number belongs, seats that are not an array, a seat that is not an object or lacks a numeric
    // seat, a moment that is not an object or lacks its seat, a non-string bid or card, and a
    // number where akwins needs a bool.
    const char* bad[] = {
        R"([])",
        R"({"winnerTeam": "1"})",
        R"({"seats": {}})",
        R"({"seats": [5]})",
        R"({"seats": [{"tricks": 1}]})",
        R"({"seats": [{"seat": null}]})",
        R"({"seats": [{"seat": "0"}]})",
        R"({"seats": [{"seat": 0, "score": "1.5"}]})",
        R"({"bestBid": []})",
        R"({"bestBid": {"bid": "H"}})",
        R"({"bestBid": {"seat": 1, "bid": 2}})",
        R"({"bestBid": {"seat": 1, "akwins": 1}})",
        R"({"strongestCard": {"seat": 1, "card": ["SA"]}})",
        R"({"longestStreak": {"seat": 1, "length": true}})",
    };
    for (const char* text : bad) EXPECT_THROW(read(text), std::invalid_argument) << text;
}

TEST(Insights, WriterOrderAndOneDecimalScores) {
    MatchInsights insights;
    insights.winnerTeam = 1;
    insights.mvpSeat = 3;
    insights.rounds = 7;
    for (int s = 0; s < 4; ++s) insights.seats[s].seat = s;
    insights.seats[0].score = 37.4583;
    insights.seats[1].score = -5.0;
    // Fields follow the writer's key order: seat, tricks, units, bids, bidsWon, akwinsCalls,
    // akwinsWon, foujasCaught, rightAccusations, wrongAccusations, bestTrickStreak, score.
    insights.seats[3] = {3, 9, 150, 2, 1, 1, 1, 0, 1, 0, 4, 61.04};
    insights.strongestCard = StrongestCardMoment{2, "H10", 41, "N", 3};
    insights.longestStreak = StreakMoment{3, 4, 5};

    const std::string text = insights.toJson().dump();
    // The first 49 characters fix the order of the top-level keys.
    EXPECT_EQ(text.substr(0, 49), R"({"winnerTeam":1,"mvpSeat":3,"rounds":7,"seats":[{)");
    // 37.4583 is written as 37.5, -5.0 keeps its decimal, and 61.04 becomes 61.0.
    EXPECT_NE(text.find(R"("score":37.5})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("score":-5.0})"), std::string::npos) << text;
    EXPECT_NE(
        text.find(R"({"seat":3,"tricks":9,"units":150,"bids":2,"bidsWon":1,"akwinsCalls":1,)"
                  R"("akwinsWon":1,"foujasCaught":0,"rightAccusations":1,"wrongAccusations":0,)"
                  R"("bestTrickStreak":4,"score":61.0})"),
        std::string::npos)
        << text;
    // An empty bestBid leaves no key at all.
    EXPECT_EQ(text.find("bestBid"), std::string::npos);
    EXPECT_NE(text.find(R"("strongestCard":{"seat":2,"card":"H10","units":41,"bid":"N","round":3},)"
                        R"("longestStreak":{"seat":3,"length":4,"round":5}})"),
              std::string::npos)
        << text;
}

TEST(Insights, WriteThenReadGivesTheSameRecordWithRoundedScores) {
    MatchInsights insights;
    insights.winnerTeam = 1;
    insights.mvpSeat = 2;
    insights.rounds = 9;
    for (int s = 0; s < 4; ++s)
        insights.seats[s] = {s, s, 10 * s, 1, 1, 0, 0, 0, 0, 0, s, 3.14159 * s};
    insights.bestBid = BestBidMoment{1, "A", true, 52, 4};
    insights.strongestCard = StrongestCardMoment{0, "SJ", 45, "S", 2};
    insights.longestStreak = StreakMoment{2, 3, 6};

    const auto back = MatchInsights::fromJson(Json::parse(insights.toJson().dump()));
    auto expected = insights;
    // Applies the writer's rounding, for example 3.14159 * 3 = 9.42477 to 9.4.
    for (auto& seat : expected.seats) seat.score = std::round(seat.score * 10) / 10;
    EXPECT_EQ(back, expected);
}

}  // namespace
}  // namespace vorlen
