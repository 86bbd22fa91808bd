/*
 * Plays one round with the real rules and records the snapshot a server would send after each
 * change. One snapshot lambda reads the local hands, bidding, trick, turn and playing flag by
 * reference, so each push_back captures the state at that moment. Bidding runs first, then the
 * rest is dealt and eight tricks are played, and the last snapshot is rewritten as the match's
 * end.
 */
#include "tests/support/server_round.h"

#include "bidding.h"
#include "deck.h"
#include "play.h"

namespace vorlen::test {
namespace {

QList<QString> codesOf(std::span<const Card> cards) {
    QList<QString> codes;
    for (const Card card : cards) codes.append(QString::fromStdString(card.code()));
    return codes;
}

}  // namespace

ServerRound::ServerRound(int viewer) {
    // Seed 0, so the deal and every snapshot repeat from run to run.
    Lcg rng(0);
    const CardList deck = shuffle(buildDeck(), rng);
    OpeningDeal deal = dealOpening(deck);
    Hands& hands = deal.hands;
    // Seat 3 here is the same seat every snapshot reports as dealerSeat.
    BiddingState bidding = createBidding(3);
    Trick trick;
    int turn = bidding.turn;
    bool playing = false;

    const auto snapshot = [&] {
        GameEvent s;
        s.phase = playing ? QStringLiteral("playing") : QStringLiteral("bidding");
        s.seat = viewer;
        s.myHand = codesOf(hands[viewer]);
        for (const CardList& hand : hands) s.handCounts.append(static_cast<int>(hand.size()));
        s.dealerSeat = 3;
        if (bidding.highBid) s.bid = QString::fromStdString(bidding.highBid->code());
        s.bidderSeat = bidding.bidderSeat;
        // During play the turn is the local one; during bidding it is the bidding state's.
        s.turn = playing ? turn : bidding.turn;
        for (const PlayedCard& played : trick)
            s.trick.append({played.seat, QString::fromStdString(played.card.code())});
        s.yourTurn = s.turn == viewer;
        // Legal cards or bids are filled only for the viewer, and only on the viewer's turn.
        if (s.yourTurn && playing) s.legalCards = codesOf(legalPlays(hands[viewer], trick));
        if (s.yourTurn && !playing)
            for (const BidAction action : legalBidActions(bidding)) {
                if (action.kind == BidKind::pass) s.legalBids.append({QStringLiteral("pass")});
                if (action.kind == BidKind::akwins) s.legalBids.append({QStringLiteral("akwins")});
                if (action.kind == BidKind::bid)
                    s.legalBids.append(
                        {QStringLiteral("bid"), QString::fromStdString(action.bid.code())});
            }
        s.canAccuseFouja = playing;
        return s;
    };

    snapshots.push_back(snapshot());
    // Snapshot 0 comes before any bid, then one follows each of the four actions, the contract and
    // three passes, as kBids counts.
    applyBidAction(bidding, BidAction::make(contract));
    snapshots.push_back(snapshot());
    for (int pass = 0; pass < 3; ++pass) {
        applyBidAction(bidding, BidAction::pass());
        // Once bidding ends, the rest of the deck is dealt and play opens at seat 0 before that
        // action's snapshot is taken.
        if (bidding.finished) {
            dealRest(hands, deal.rest);
            playing = true;
            turn = 0;
        }
        snapshots.push_back(snapshot());
    }
    for (int round = 0; round < kTricks; ++round) {
        for (int card = 0; card < 4; ++card) {
            const Card chosen = legalPlays(hands[turn], trick).front();
            hands[turn].remove(chosen);
            trick.push_back({chosen, turn});
            // The mask wraps seat 3 back to 0.
            turn = (turn + 1) & 3;
            snapshots.push_back(snapshot());
        }
        // The trick's winner leads the next trick.
        turn = trickWinner(trick, contract);
        trickWinners.push_back(turn);
        trick.clear();
        // The emptied table is one more snapshot, so each trick gives five and the round 1 + 4 + 8
        // × 5 = 45 in all.
        snapshots.push_back(snapshot());
    }
    // The final emptied-table snapshot becomes the done one; its result and scores are fixed
    // values, not derived from the play.
    GameEvent& last = snapshots.back();
    last.phase = QStringLiteral("done");
    last.canAccuseFouja = false;
    last.yourTurn = false;
    last.legalCards.clear();
    last.roundResult = RoundResultView{16, 0, QStringLiteral("ok")};
    last.usScore = 104;
    last.themScore = 62;
    last.matchOver = true;
    last.matchWinner = 0;
    last.insights = MatchInsights{};
}

}  // namespace vorlen::test
