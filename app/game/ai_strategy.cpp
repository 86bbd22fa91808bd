/*
 * Computer players' decisions and the display order of a hand. aiBid may answer the high bid with
 * akwins, and otherwise scores every legal contract with contractScore and bids the best when it
 * clears kBidThreshold, passing when it may. aiPlay picks from legalPlays by the trick's state: a
 * lead, a rare deliberate revoke, an attempt to beat the opponents, or a feed to a winning
 * partner. wouldWin replays a trick with the candidate card through trickWinner, and firstBest,
 * lowest and richest break ties by list order and by strength.
 */
#include "app/game/ai_strategy.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace vorlen {
namespace {

// Minimum contract score for a bid when state.count is not 0; below it the seat passes if passing
// is legal.
constexpr int kBidThreshold = 48;

int count(std::span<const Card> hand, auto test) {
    return static_cast<int>(std::count_if(hand.begin(), hand.end(), test));
}

int countRank(std::span<const Card> hand, Rank rank) {
    return count(hand, [rank](Card c) { return c.rank == rank; });
}

bool holds(std::span<const Card> hand, Card card) {
    return std::find(hand.begin(), hand.end(), card) != hand.end();
}

// With a trump contract it needs both the jack and the nine of trump. Without one it needs at
// least two jacks of any suit.
bool wantsAkwins(Bid contract, std::span<const Card> hand) {
    if (const auto trump = contract.trump())
        return holds(hand, {*trump, Rank::J}) && holds(hand, {*trump, Rank::r9});
    return countRank(hand, Rank::J) >= 2;
}

// Worked example: sans with two aces and one ten scores 15·2 + 9 = 39, under the threshold; tout
// with two jacks and one nine scores 19·2 + 13 = 51, over it. A suit contract adds 6 plus
// cardUnits for every trump card held and 11 for every ace of another suit.
int contractScore(Bid bid, std::span<const Card> hand) {
    switch (bid.type) {
        case BidType::sans:
            return 15 * countRank(hand, Rank::A) + 9 * countRank(hand, Rank::r10);
        case BidType::tout:
            return 19 * countRank(hand, Rank::J) + 13 * countRank(hand, Rank::r9);
        case BidType::suit:
            break;
    }
    int score = 0;
    for (const Card card : hand) {
        if (card.suit == bid.suit)
            score += cardUnits(bid, card) + 6;
        else if (card.rank == Rank::A)
            score += 11;
    }
    return score;
}

// The first of the cards that `better` prefers; ties keep list order.
template <class Better>
Card firstBest(std::span<const Card> cards, Better better) {
    // The list must not be empty: front() is read before any check.
    Card best = cards.front();
    for (const Card card : cards.subspan(1))
        if (better(card, best)) best = card;
    return best;
}

// Fewest units, then the weaker card.
Card lowest(std::span<const Card> cards, Bid bid) {
    return firstBest(cards, [bid](Card a, Card b) {
        const int ua = cardUnits(bid, a), ub = cardUnits(bid, b);
        return ua != ub ? ua < ub : strength(bid, a) > strength(bid, b);
    });
}

// Most units, then the weaker card.
Card richest(std::span<const Card> cards, Bid bid) {
    return firstBest(cards, [bid](Card a, Card b) {
        const int ua = cardUnits(bid, a), ub = cardUnits(bid, b);
        return ua != ub ? ua > ub : strength(bid, a) > strength(bid, b);
    });
}

// Partners share the parity of their seat. The candidate goes in the slot after the cards already
// played, so the trick must hold at most three cards, which aiPlay checks before calling this.
bool wouldWin(std::span<const PlayedCard> trick, Card card, int seat, Bid bid) {
    std::array<PlayedCard, 4> next{};
    std::copy(trick.begin(), trick.end(), next.begin());
    next[trick.size()] = {card, seat};
    return trickWinner(std::span(next).first(trick.size() + 1), bid) == seat;
}

}  // namespace

BidAction aiBid(const BiddingState& state, std::span<const Card> hand) {
    if (state.finished) throw StateError("BIDDING_FINISHED");
    const auto legal = legalBidActions(state);
    // Relies on akwins being the last legal action whenever it is offered.
    const bool akwinsLegal = legal.back().kind == BidKind::akwins;
    if (akwinsLegal && wantsAkwins(*state.highBid, hand)) return BidAction::akwins();

    // Legal bids come in contract order, so the first best is the lowest of equal scores.
    std::optional<Bid> best;
    int bestScore = 0;
    for (const BidAction action : legal) {
        if (action.kind != BidKind::bid) continue;
        const int score = contractScore(action.bid, hand);
        // Strict comparison keeps the first of equal scores.
        if (!best || score > bestScore) {
            best = action.bid;
            bestScore = score;
        }
    }
    // When state.count is 0 the best contract is bid whatever its score. Otherwise it needs at
    // least 48 points.
    if (best && (state.count == 0 || bestScore >= kBidThreshold)) return BidAction::make(*best);
    if (legal.front().kind == BidKind::pass) return BidAction::pass();
    // Passing is not offered, so the seat must bid its best-scoring contract even below the
    // threshold.
    return BidAction::make(*best);
}

Card aiPlay(int seat, std::span<const Card> hand, std::span<const PlayedCard> trick, Bid bid,
            AiPlayOptions options) {
    if (hand.empty()) throw std::invalid_argument("aiPlay needs a card in hand");
    if (trick.size() >= 4) throw std::invalid_argument("aiPlay on a complete trick");
    const CardList legal = legalPlays(hand, trick);
    // On a lead, every legal card is compared by strength and the one with the smallest strength
    // value is played, the first of equals winning.
    if (trick.empty())
        return firstBest(legal,
                         [bid](Card a, Card b) { return strength(bid, a) < strength(bid, b); });

    const Suit lead = trick.front().card.suit;
    CardList offSuit;
    offSuit.appendWhere(hand, [lead](Card c) { return c.suit != lead; });
    const bool couldFollow = offSuit.size() < hand.size();
    // The generator is advanced only when every condition holds, so the draws a match uses depend
    // on the hands as well as on the seed.
    if (options.rng && options.foujaChance > 0 && couldFollow && !offSuit.empty()) {
        // The revoke sheds the cheapest off-suit card, which is not a legal play.
        if (options.rng->next() < options.foujaChance) return lowest(offSuit, bid);
    }

    const int winner = trickWinner(trick, bid);
    // An opponent holds the trick, so the seat tries to take it with its cheapest winning card,
    // and throws its cheapest card when none wins.
    if ((winner & 1) != (seat & 1)) {
        CardList winning;
        winning.appendWhere(legal, [&](Card c) { return wouldWin(trick, c, seat, bid); });
        if (winning.empty()) return lowest(legal, bid);
        return firstBest(winning,
                         [bid](Card a, Card b) { return cardUnits(bid, a) < cardUnits(bid, b); });
    }
    // The partner holds the trick: the last seat to play adds its richest card, and an earlier
    // seat plays low.
    return trick.size() == 3 ? richest(legal, bid) : lowest(legal, bid);
}

bool handOrderLess(Bid bid, Card a, Card b) {
    // trefle, coeur, pique, carreau: black and red alternate.
    constexpr std::array<int, kSuitCount> kSuitPlace{0, 3, 1, 2};
    // kSuitPlace is indexed by the suit's enum value and gives its place in the display.
    const int pa = kSuitPlace[static_cast<int>(a.suit)], pb = kSuitPlace[static_cast<int>(b.suit)];
    if (pa != pb) return pa < pb;
    return strength(bid, a) < strength(bid, b);
}

CardList sortedForDisplay(std::span<const Card> hand, Bid bid) {
    CardList sorted(hand);
    // The sort is stable, so cards that compare equal keep their order from the hand.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [bid](Card a, Card b) { return handOrderLess(bid, a, b); });
    return sorted;
}

}  // namespace vorlen
