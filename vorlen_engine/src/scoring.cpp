/*
 * Turns a finished round's units or tricks into points for ordinary, akwins, all-tricks and fouja
 * scoring, each sized from roundValue.
 */
#include "scoring.h"

namespace vorlen {

RoundScore scoreRound(bool akwins, Bid bid, int bidderUnits, int otherUnits) {
    const int value = roundValue(bid, akwins);
    if (akwins) {
        if (bidderUnits == otherUnits) throw AkwinsTieException();
        return bidderUnits > otherUnits ? RoundScore{value, 0, "akwins"}
                                        : RoundScore{0, value, "akwins"};
    }
    if (bidderUnits < successThreshold(bid)) return {0, value, "chute"};

    const int bidder = bidderUnits / 10;
    const int other = otherUnits / 10;
    // Truncating units to tens gives each side's points; for a suit bid, 95 against 67 units gives
    // 9 and 6, leaving 1 of 16.
    const int leftOver = value - bidder - other;
    if (leftOver <= 0) return {bidder, other, "ok"};
    const int bidderDigit = bidderUnits % 10;
    const int otherDigit = otherUnits % 10;
    const bool bidderTakesAll =
        bidderDigit > otherDigit || (bidderDigit == otherDigit && bidderUnits >= otherUnits);
    if (bidderTakesAll) return {bidder + leftOver, other, "ok"};
    // Otherwise the other side gets one leftover point and the bidder the rest, so 95 against 67
    // ends 9 and 7.
    return {bidder + leftOver - 1, other + 1, "ok"};
}

std::optional<WhiteRoundScore> scoreWhiteRound(bool akwins, Bid bid, int team0Tricks,
                                               int team1Tricks) {
    // Team 1 is credited when team 0 took no tricks; tricks on both sides mean no result.
    int team = 0;
    if (team0Tricks == 0)
        team = 1;
    else if (team1Tricks != 0)
        return std::nullopt;
    const int value = akwins ? roundValue(bid, true) : (isSuitContract(bid) ? 26 : 35);
    return WhiteRoundScore{team, value};
}

FoujaScore scoreFouja(bool akwins, Bid bid, bool proven) {
    return {2 * roundValue(bid, akwins), proven ? "claimant" : "accused"};
}

}  // namespace vorlen
