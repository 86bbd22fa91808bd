#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "bid.h"
#include "card.h"
#include "insights.h"

namespace vorlen {

// Collects the statistics of one offline match, round by round, for its insights.
// The controller also adds to foujasCaught, rightAccusations, wrongAccusations and units itself.
class MatchTracker {
public:
    using PerSeat = std::array<int, 4>;

    PerSeat tricks{};
    PerSeat units{};
    PerSeat bids{};
    PerSeat bidsWon{};
    PerSeat akwinsCalls{};
    PerSeat akwinsWon{};
    PerSeat foujasCaught{};
    PerSeat rightAccusations{};
    PerSeat wrongAccusations{};
    PerSeat bestTrickStreak{};
    int streakSeat = -1;
    int streakLength = 0;
    int rounds = 0;
    std::optional<Bid> roundBid;
    std::optional<int> roundBidder;
    bool roundAkwins = false;
    std::optional<BestBidMoment> bestBid;
    std::optional<StrongestCardMoment> strongestCard;
    std::optional<StreakMoment> longestStreak;

    // Bidding is over and play begins; bidder is the high bidder's seat.
    void roundStarted(bool akwins, Bid bid, int bidder);
    // A trick as played, its card units (without the last-trick bonus) and its winner.
    void trickWon(Bid bid, std::span<const PlayedCard> trick, int trickUnits, int winner);
    // The round's reason word and the points of team 0 and team 1.
    void roundEnded(std::string_view reason, int team0Points, int team1Points);
    MatchInsights build(int winnerTeam) const;
};

}  // namespace vorlen
