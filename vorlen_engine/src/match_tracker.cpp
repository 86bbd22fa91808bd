/*
 * Gathers a match's statistics from the controller's calls. roundStarted opens a round and records
 * the bid, trickWon credits each trick to its winner and updates the streak and strongest-card
 * records, roundEnded credits a won contract and closes the round, and build turns the totals into
 * MatchInsights with a score per seat and an MVP. Because rounds is incremented when a round
 * opens, each recorded moment carries a round number counted from 1.
 */
#include "match_tracker.h"

#include <algorithm>
#include <stdexcept>

#include "play.h"

namespace vorlen {
namespace {

int checkedSeat(int seat) {
    // Throws std::out_of_range so that a bad seat never indexes the per-seat arrays.
    if (seat < 0 || seat > 3) throw std::out_of_range("a seat is 0 to 3");
    return seat;
}

// Card units of a card under a contract, both given as codes; -1 when either is unreadable.
int unitsOfCodes(std::string_view bidCode, std::string_view cardCode) {
    const auto bid = bidFromCode(bidCode);
    const auto card = cardFromCode(cardCode);
    // The stored strongest card is kept only as codes, so its units are recovered from them. The
    // result of -1 loses every comparison against real card units.
    return bid && card ? cardUnits(*bid, *card) : -1;
}

// Tout weighs 3, sans 2 and a suit contract 1; the weight only breaks ties between bids with equal
// points. The overload that takes a code gives 1 to an unreadable code.
int contractWeight(Bid bid) {
    switch (bid.type) {
        case BidType::tout:
            return 3;
        case BidType::sans:
            return 2;
        case BidType::suit:
            break;
    }
    return 1;
}

int contractWeight(std::string_view code) {
    const auto bid = bidFromCode(code);
    return bid ? contractWeight(*bid) : 1;
}

}  // namespace

void MatchTracker::roundStarted(bool akwins, Bid bid, int bidder) {
    checkedSeat(bidder);
    ++rounds;
    roundBid = bid;
    roundBidder = bidder;
    roundAkwins = akwins;
    ++bids[bidder];
    if (akwins) ++akwinsCalls[bidder];
    // The streak resets at each round start, so a streak never spans two rounds.
    streakSeat = -1;
    streakLength = 0;
}

void MatchTracker::trickWon(Bid bid, std::span<const PlayedCard> trick, int trickUnits,
                            int winner) {
    checkedSeat(winner);
    ++tricks[winner];
    units[winner] += trickUnits;

    // For example, winners 2, 2, 0, 2 give streak lengths 1, 2, 1, 1, and bestTrickStreak[2] stays
    // 2.
    if (winner == streakSeat) {
        ++streakLength;
    } else {
        streakSeat = winner;
        streakLength = 1;
    }
    bestTrickStreak[winner] = std::max(bestTrickStreak[winner], streakLength);
    // Only streaks of two or more are recorded, and the strict comparison keeps the earliest of
    // equal lengths.
    if (streakLength >= 2 && (!longestStreak || longestStreak->length < streakLength))
        longestStreak = StreakMoment{winner, streakLength, rounds};

    const auto played = std::find_if(trick.begin(), trick.end(),
                                     [winner](const PlayedCard& p) { return p.seat == winner; });
    if (played == trick.end()) return;
    // A trick with more units wins. On equal units, the winning card's own units decide, each card
    // valued under its own round's contract. A tie on both keeps the earlier record.
    const bool stronger =
        !strongestCard || trickUnits > strongestCard->units ||
        (trickUnits == strongestCard->units &&
         cardUnits(bid, played->card) > unitsOfCodes(strongestCard->bid, strongestCard->card));
    if (stronger)
        strongestCard =
            StrongestCardMoment{winner, played->card.code(), trickUnits, bid.code(), rounds};
}

void MatchTracker::roundEnded(std::string_view reason, int team0Points, int team1Points) {
    // Without an open round this does nothing, so a second call for the same round is a no-op.
    if (!roundBidder || !roundBid) return;
    // A fouja round credits no contract, but it still closes the round below.
    if (reason != "fouja") {
        const int bidder = *roundBidder;
        const bool evenBidder = (bidder & 1) == 0;
        const int bidderPoints = evenBidder ? team0Points : team1Points;
        const int otherPoints = evenBidder ? team1Points : team0Points;
        // Even seats score for team 0 and odd seats for team 1; equal points do not count as a won
        // bid.
        if (bidderPoints > otherPoints) {
            ++bidsWon[bidder];
            if (roundAkwins) ++akwinsWon[bidder];
            // A bid with more points wins; on equal points the heavier contract wins; otherwise
            // the earlier record stays.
            const bool better = !bestBid || bestBid->points < bidderPoints ||
                                (bestBid->points == bidderPoints &&
                                 contractWeight(*roundBid) > contractWeight(bestBid->bid));
            if (better)
                bestBid =
                    BestBidMoment{bidder, roundBid->code(), roundAkwins, bidderPoints, rounds};
        }
    }
    roundBid.reset();
    roundBidder.reset();
    roundAkwins = false;
}

MatchInsights MatchTracker::build(int winnerTeam) const {
    int totalUnits = 0, totalTricks = 0;
    for (int s = 0; s < 4; ++s) {
        totalUnits += units[s];
        totalTricks += tricks[s];
    }
    MatchInsights insights;
    insights.winnerTeam = winnerTeam;
    for (int s = 0; s < 4; ++s) {
        // When a total is zero, each seat gets an even share of 0.25, so no score divides by zero.
        // For example, 30% of units, 25% of tricks and one bid won out of two give 12 + 5 + 12 -
        // 10 = 19.
        const double unitShare = totalUnits == 0 ? 0.25 : double(units[s]) / totalUnits;
        const double trickShare = totalTricks == 0 ? 0.25 : double(tricks[s]) / totalTricks;
        double score = 40 * unitShare;
        score += 20 * trickShare;
        score += 12 * bidsWon[s];
        score -= 10 * (bids[s] - bidsWon[s]);
        score += 8 * akwinsWon[s];
        score += 10 * rightAccusations[s];
        score -= 10 * wrongAccusations[s];
        score -= 12 * foujasCaught[s];
        insights.seats[s] = {s,
                             tricks[s],
                             units[s],
                             bids[s],
                             bidsWon[s],
                             akwinsCalls[s],
                             akwinsWon[s],
                             foujasCaught[s],
                             rightAccusations[s],
                             wrongAccusations[s],
                             bestTrickStreak[s],
                             score};
    }
    // Highest score wins, then most units, then most tricks; a full tie keeps the lowest seat.
    int mvp = 0;
    for (int s = 1; s < 4; ++s) {
        const auto& a = insights.seats[s];
        const auto& b = insights.seats[mvp];
        if (a.score > b.score || (a.score == b.score && a.units > b.units) ||
            (a.score == b.score && a.units == b.units && a.tricks > b.tricks))
            mvp = s;
    }
    insights.mvpSeat = mvp;
    insights.bestBid = bestBid;
    insights.strongestCard = strongestCard;
    insights.longestStreak = longestStreak;
    insights.rounds = rounds;
    return insights;
}

}  // namespace vorlen
