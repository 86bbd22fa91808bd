#pragma once

#include <exception>
#include <optional>
#include <string>

#include "bid.h"

namespace vorlen {

// An akwins round that ended on equal units: the round is void.
class AkwinsTieException : public std::exception {
public:
    const char* what() const noexcept override { return "OPEN_RULE_AKWINS_TIE"; }
};

struct RoundScore {
    int bidderPoints = 0;
    int otherPoints = 0;
    std::string reason;  // "ok", "chute" or "akwins"
    friend bool operator==(const RoundScore&, const RoundScore&) = default;
};

struct WhiteRoundScore {
    int team = 0;  // the side that took every trick
    int value = 0;
    friend constexpr bool operator==(WhiteRoundScore, WhiteRoundScore) = default;
};

struct FoujaScore {
    int points = 0;
    std::string winner;  // "claimant" or "accused"
    friend bool operator==(const FoujaScore&, const FoujaScore&) = default;
};

constexpr bool isSuitContract(Bid bid) {
    return bid.type == BidType::suit;
}

constexpr int roundValue(Bid bid, bool akwins) {
    const int value = isSuitContract(bid) ? 16 : 26;
    return akwins ? 2 * value : value;
}

// Card units of a round plus the 10 of the last trick.
constexpr int roundTotalUnits(Bid bid) {
    return isSuitContract(bid) ? 162 : 258;
}

constexpr int successThreshold(Bid bid) {
    return roundTotalUnits(bid) / 2;
}

// Points of the bidding side and of the other side. Throws AkwinsTieException on an akwins tie.
RoundScore scoreRound(bool akwins, Bid bid, int bidderUnits, int otherUnits);

// Set only when one team took every trick.
std::optional<WhiteRoundScore> scoreWhiteRound(bool akwins, Bid bid, int team0Tricks,
                                               int team1Tricks);

FoujaScore scoreFouja(bool akwins, Bid bid, bool proven);

}  // namespace vorlen
