#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace vorlen {

// Statistics of one finished match, the same record offline and from the server. Seats are
// absolute seats; a seat number read from outside may be anything, so index by it only through
// `performanceOf`.

struct SeatPerformance {
    int seat = 0;
    int tricks = 0;
    int units = 0;
    int bids = 0;
    int bidsWon = 0;
    int akwinsCalls = 0;
    int akwinsWon = 0;
    int foujasCaught = 0;
    int rightAccusations = 0;
    int wrongAccusations = 0;
    int bestTrickStreak = 0;
    double score = 0.0;

    static SeatPerformance fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const SeatPerformance&, const SeatPerformance&) = default;
};

struct BestBidMoment {
    int seat = 0;
    std::string bid;  // contract code
    bool akwins = false;
    int points = 0;  // the bidder team's points in that round
    int round = 0;

    static BestBidMoment fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const BestBidMoment&, const BestBidMoment&) = default;
};

struct StrongestCardMoment {
    int seat = 0;
    std::string card;  // card code
    int units = 0;     // units of the whole trick the card won
    std::string bid;   // contract code of that round
    int round = 0;

    static StrongestCardMoment fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const StrongestCardMoment&, const StrongestCardMoment&) = default;
};

struct StreakMoment {
    int seat = 0;
    int length = 0;
    int round = 0;

    static StreakMoment fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const StreakMoment&, const StreakMoment&) = default;
};

struct MatchInsights {
    int winnerTeam = 0;
    std::array<SeatPerformance, 4> seats{};
    int mvpSeat = 0;
    std::optional<BestBidMoment> bestBid;
    std::optional<StrongestCardMoment> strongestCard;
    std::optional<StreakMoment> longestStreak;
    int rounds = 0;

    // The performance at a seat; none for a number outside 0-3.
    const SeatPerformance* performanceOf(int seat) const {
        return seat >= 0 && seat < 4 ? &seats[seat] : nullptr;
    }

    // Reads any key order, truncates numbers, pads to four seats. Throws
    // std::invalid_argument on a value of the wrong JSON type or a missing "seat".
    static MatchInsights fromJson(const nlohmann::ordered_json& json);
    // Keys in a fixed order; scores with one decimal.
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const MatchInsights&, const MatchInsights&) = default;
};

}  // namespace vorlen
