#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bidding.h"
#include "card_list.h"
#include "deck.h"
#include "lcg.h"
#include "play.h"

namespace vorlen {

// What a round brings each team, as the result panel shows it.
struct RoundOutcome {
    int team0 = 0;
    int team1 = 0;
    int value = 0;               // the round's value under its contract
    std::string reason;          // "ok", "chute", "akwins", "white" or "fouja"
    bool akwinsTie = false;      // void round: akwins ended on equal units
    std::optional<int> white;    // the team that took every trick
    std::optional<bool> proven;  // a fouja: whether the accusation held

    friend bool operator==(const RoundOutcome&, const RoundOutcome&) = default;
};

// One round: the deal in two parts, one bidding tour, eight tricks and the score. It holds the
// rules and the state, never the pacing: the offline table, the game server and the benchmarks
// drive it step by step. Misuse (a step out of order, a card not in hand) throws StateError.
class Round {
public:
    // Shuffles a fresh deck with the match generator and deals the packets of three and two.
    Round(int dealer, Lcg& rng);

    int dealer() const { return _dealer; }
    const Hands& hands() const { return _hands; }
    const BiddingState& bidding() const { return _bidding; }
    // The contract and its holder, once somebody has bid.
    Bid contract() const;
    int bidder() const;
    bool akwins() const { return _bidding.akwins; }
    bool restDealt() const { return _restDealt; }
    // Whose turn it is: to bid until the rest is dealt, then to play.
    int turn() const { return _restDealt ? _turn : _bidding.turn; }
    const Trick& trick() const { return _trick; }
    bool trickFull() const { return _trick.size() == kSeatCount; }
    bool trickCounted() const { return _trickCounted; }
    // Every trick has been collected.
    bool finished() const;
    const std::array<int, 2>& teamUnits() const { return _teamUnits; }
    const std::array<int, 2>& teamTricks() const { return _teamTricks; }
    int lastTrickWinner() const { return _lastTrickWinner; }

    std::vector<BidAction> legalBids() const { return legalBidActions(_bidding); }
    // The seat in turn takes the action.
    void bid(BidAction action);
    // After the bidding tour: three more cards each; the seat after the dealer leads.
    void dealRest();

    // The cards the seat in turn may play without a revoke.
    CardList legalCards() const;
    struct Played {
        bool revoke = false;  // the seat could have followed the lead suit
        // The seat plays a suit it earlier failed to follow: the proof of an old revoke.
        bool showsEarlierRevoke = false;
    };
    // The seat in turn plays a card of its hand; a revoke is allowed and remembered.
    Played play(Card card);
    bool revoked(int seat) const { return _revoked[seat]; }

    struct TakenTrick {
        int winner = 0;
        int units = 0;  // card units, without the last-trick bonus
    };
    // Counts the full trick for its winner, once; the trick stays on the table.
    TakenTrick countTrick();
    // Takes the counted trick off the table; its winner leads. After the eighth trick the
    // winner's team gets the 10 units of the last trick.
    void collectTrick();

    // The score of a round played to its end.
    RoundOutcome score() const;
    // An accusation of a revoke: twice the round's value to the accuser's team when the
    // accused seat revoked in this round, else to the accused's team.
    RoundOutcome accuse(int accuser, int accused) const;

private:
    int _dealer;
    Hands _hands;
    CardList _rest;
    BiddingState _bidding;
    bool _restDealt = false;
    int _turn = 0;
    Trick _trick;
    bool _trickCounted = false;
    int _trickWinner = 0;
    int _lastTrickWinner = 0;
    std::array<int, 2> _teamUnits{};
    std::array<int, 2> _teamTricks{};
    std::array<bool, kSeatCount> _revoked{};
    std::array<std::uint8_t, kSeatCount> _shownOut{};  // bit per suit
};

}  // namespace vorlen
