/*
 * Carries one round through its steps. The constructor shuffles and deals the opening packets, bid
 * feeds the bidding state, and dealRest completes the hands. For each trick, play is called once
 * per seat, countTrick credits the full trick and collectTrick clears it. Finally, score or accuse
 * produces the outcome. Each step checks the flags _restDealt and _trickCounted and whether the
 * trick is full, and throws StateError when called out of order. A seat's team is its low bit, so
 * seats 0 and 2 form team 0.
 */
#include "round.h"

#include <algorithm>

#include "scoring.h"

namespace vorlen {
namespace {

std::uint8_t suitBit(Suit suit) {
    return static_cast<std::uint8_t>(1U << static_cast<unsigned>(suit));
}

}  // namespace

Round::Round(int dealer, Lcg& rng) : _dealer(dealer), _bidding(createBidding(dealer)) {
    // The first 20 shuffled cards fill the hands, and the remaining 12 wait in _rest for dealRest.
    auto [hands, rest] = dealOpening(shuffle(buildDeck(), rng));
    _hands = hands;
    _rest = rest;
}

Bid Round::contract() const {
    if (!_bidding.highBid) throw StateError("NO_CONTRACT");
    return *_bidding.highBid;
}

int Round::bidder() const {
    if (!_bidding.bidderSeat) throw StateError("NO_CONTRACT");
    return *_bidding.bidderSeat;
}

bool Round::finished() const {
    return _restDealt && _trick.empty() &&
           std::all_of(_hands.begin(), _hands.end(), [](const auto& hand) { return hand.empty(); });
}

void Round::bid(BidAction action) {
    applyBidAction(_bidding, action);
}

void Round::dealRest() {
    if (!_bidding.finished || _restDealt) throw StateError("NOT_TIME_TO_DEAL");
    vorlen::dealRest(_hands, _rest);
    _rest.clear();
    _restDealt = true;
    // The seat after the dealer leads the first trick, whoever won the bidding.
    _turn = (_dealer + 1) & 3;
}

CardList Round::legalCards() const {
    if (!_restDealt || trickFull()) return {};
    return legalPlays(_hands[_turn], _trick);
}

Round::Played Round::play(Card card) {
    if (!_restDealt || trickFull()) throw StateError("NOT_TIME_TO_PLAY");
    const int seat = _turn;
    auto& hand = _hands[seat];
    if (!hand.contains(card)) throw StateError("CARD_NOT_IN_HAND");
    Played played;
    // The revoke test runs before the card leaves the hand, because it needs the hand as held.
    played.revoke = isFouja(hand, _trick, card);
    if (played.revoke) _revoked[seat] = true;
    // The bit is read before it is set, so the play that first shows a void never proves itself.
    // For example, seat 1 discards a club on a heart lead, which sets its heart bit; a later heart
    // from seat 1 is then flagged.
    played.showsEarlierRevoke = (_shownOut[seat] & suitBit(card.suit)) != 0;
    if (!_trick.empty() && card.suit != _trick.front().card.suit)
        _shownOut[seat] |= suitBit(_trick.front().card.suit);
    hand.remove(card);
    _trick.push_back({card, seat});
    _turn = (seat + 1) & 3;
    return played;
}

Round::TakenTrick Round::countTrick() {
    // The _trickCounted flag keeps a trick from being credited twice before collectTrick.
    if (!trickFull() || _trickCounted) throw StateError("NO_TRICK_TO_COUNT");
    const Bid bid = contract();
    const int winner = trickWinner(_trick, bid);
    const int units = trickUnits(_trick, bid);
    _teamUnits[winner & 1] += units;
    _teamTricks[winner & 1] += 1;
    _trickWinner = winner;
    _trickCounted = true;
    return {winner, units};
}

void Round::collectTrick() {
    if (!_trickCounted) throw StateError("NO_TRICK_TO_COLLECT");
    _trick.clear();
    _trickCounted = false;
    _lastTrickWinner = _trickWinner;
    _turn = _trickWinner;
    // finished() holds only once the eighth trick has been cleared, so the 10-unit bonus is added
    // once. It is not part of the TakenTrick that countTrick returned.
    if (finished()) _teamUnits[_trickWinner & 1] += 10;
}

RoundOutcome Round::score() const {
    if (!finished()) throw StateError("ROUND_NOT_FINISHED");
    const Bid bid = contract();
    const bool akwins = _bidding.akwins;
    // A white round takes precedence over unit scoring: the team that took every trick gets the
    // white value alone.
    if (const auto white = scoreWhiteRound(akwins, bid, _teamTricks[0], _teamTricks[1])) {
        RoundOutcome outcome{0, 0, white->value, "white", false, white->team, std::nullopt};
        (white->team == 0 ? outcome.team0 : outcome.team1) = white->value;
        return outcome;
    }
    const int bidderTeam = bidder() & 1;
    const int value = roundValue(bid, akwins);
    // scoreRound signals an akwins tie by throwing; it becomes a void round that carries the
    // round's value but gives no points.
    try {
        const auto score =
            scoreRound(akwins, bid, _teamUnits[bidderTeam], _teamUnits[1 - bidderTeam]);
        const int team0 = bidderTeam == 0 ? score.bidderPoints : score.otherPoints;
        const int team1 = bidderTeam == 0 ? score.otherPoints : score.bidderPoints;
        return {team0, team1, value, score.reason, false, std::nullopt, std::nullopt};
    } catch (const AkwinsTieException&) {
        return {0, 0, value, "akwins", true, std::nullopt, std::nullopt};
    }
}

RoundOutcome Round::accuse(int accuser, int accused) const {
    // The mask keeps any int inside the array, and contract() throws when nobody bid. A proven
    // revoke pays the accuser's team, and a false accusation pays the other team.
    const bool proven = _revoked[accused & 3];
    const int points = scoreFouja(_bidding.akwins, contract(), proven).points;
    const int winnerTeam = proven ? (accuser & 1) : 1 - (accuser & 1);
    RoundOutcome outcome{0, 0, points, "fouja", false, std::nullopt, proven};
    (winnerTeam == 0 ? outcome.team0 : outcome.team1) = points;
    return outcome;
}

}  // namespace vorlen
