// A whole online round on the virtual clock: the server sends every snapshot of the round at
// once and the controller paces them, one after another.

#include <gtest/gtest.h>

#include "app/game/bid_texts.h"
#include "tests/support/online_game_fixture.h"
#include "tests/support/server_round.h"

namespace vorlen::test {
namespace {

constexpr int kViewer = 1;

int viewOf(int absoluteSeat) {
    return (absoluteSeat - kViewer) & 3;
}

class OnlineRoundTest : public OnlineGameTest {
protected:
    void advanceTo(qint64 ms) { advance(ms - clock.nowMs()); }
    TableView view() const { return *game->tableView(); }

    ServerRound round{kViewer};
};

TEST_F(OnlineRoundTest, PacesAWholeRoundSentInOneBurst) {
    start();
    const auto socketTimers = clock.pending();  // the connection's own
    for (const GameEvent& snapshot : round.snapshots) send(snapshot);

    // The first deal of five cards: five deal sounds over one second.
    TableView now = view();
    EXPECT_EQ(now.phase, GamePhase::dealing);
    EXPECT_EQ(now.myHand.size(), 5U);
    EXPECT_EQ(now.handCounts, (std::array<int, 4>{5, 5, 5, 5}));
    EXPECT_EQ(now.dealerSeat, viewOf(3));
    EXPECT_FALSE(game->bidBar());

    // One snapshot per bid; the bubbles stay 1100 ms after the bidding, without a bid bar.
    advanceTo(1500);
    now = view();
    EXPECT_EQ(now.phase, GamePhase::bidding);
    EXPECT_FALSE(game->bidBar());
    EXPECT_EQ(now.seatBids[viewOf(0)], seatBidOf(BidAction::make(round.contract), std::nullopt));
    EXPECT_EQ(now.seatBids[viewOf(1)], seatBidOf(BidAction::pass(), round.contract));
    EXPECT_EQ(now.seatBids[viewOf(2)], seatBidOf(BidAction::pass(), round.contract));
    EXPECT_FALSE(now.seatBids[viewOf(3)]);
    EXPECT_EQ(now.bidderSeat, viewOf(0));

    // The rest of the deal: the bubbles are gone, three cards more each.
    advanceTo(2200);
    now = view();
    EXPECT_EQ(now.phase, GamePhase::dealing);
    EXPECT_TRUE(now.dealingRest);
    EXPECT_EQ(now.seatBids, (std::array<std::optional<SeatBid>, 4>{}));
    EXPECT_EQ(now.myHand.size(), 8U);
    EXPECT_EQ(now.bid, round.contract);

    // Seat 0 leads at 3100; then it is the viewer's turn, with the turn clock.
    advanceTo(3101);
    now = view();
    EXPECT_EQ(now.phase, GamePhase::playing);
    ASSERT_EQ(now.trick.size(), 1U);
    EXPECT_EQ(now.trick[0].seat, viewOf(0));
    EXPECT_TRUE(now.yourTurn);
    EXPECT_EQ(now.turnDuration, std::chrono::milliseconds(15000));
    EXPECT_FALSE(now.legalCards.empty());
    advanceTo(3600);
    EXPECT_FALSE(view().yourTurn);
    EXPECT_TRUE(view().legalCards.empty());

    // The first trick is collected towards its winner from 6200 to 6680.
    advanceTo(6199);
    EXPECT_FALSE(view().trickWinner);
    advanceTo(6200);
    EXPECT_EQ(view().trickWinner, viewOf(round.trickWinners[0]));
    EXPECT_EQ(view().trick.size(), 4U);
    advanceTo(6680);
    EXPECT_FALSE(view().trickWinner);
    EXPECT_TRUE(view().trick.empty());

    // Eight tricks of 3900 ms each; the last ends the match.
    advanceTo(34'300);
    EXPECT_EQ(clock.pending(), socketTimers);
    now = view();
    EXPECT_EQ(now.phase, GamePhase::done);
    EXPECT_EQ(game->roundResult(),
              (RoundResult{16, 0, 16, "ok", 104, 62, false, MatchWinner::team0}));
    const auto summary = game->matchSummary();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->mySeat, kViewer);
    EXPECT_EQ(summary->names.size(), 4U);
    send(RatingEvent{1234, 18});
    ASSERT_TRUE(game->rating());
    EXPECT_EQ(game->rating()->delta, 18);

    std::vector<Sound> expected;
    for (qint64 at : {167, 333, 500, 667, 833}) expected.push_back({at, GameSound::deal});
    for (qint64 at : {2350, 2600, 2850}) expected.push_back({at, GameSound::deal});
    for (int trick = 0; trick < ServerRound::kTricks; ++trick) {
        const qint64 from = 3100 + trick * 3900;
        for (int card = 0; card < 4; ++card)
            expected.push_back({from + card * 450 + 340, GameSound::cardPlay});
        expected.push_back({from + 3100, GameSound::cardCollect});
    }
    expected.push_back({3100 + 7 * 3900 + 3580, GameSound::win});
    EXPECT_EQ(sounds, expected);
}

TEST_F(OnlineRoundTest, OffersTheBidsTheSnapshotAllowsAfterACoeurBid) {
    start();
    send(round.snapshots[1]);  // seat 0 has bid coeur; the viewer (seat 1) speaks
    advance(1000);
    const auto bar = game->bidBar();
    ASSERT_TRUE(bar);
    std::vector<bool> enabled;
    for (const BidOption& option : bar->options) enabled.push_back(option.enabled);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false, true, true, true, true}));
    EXPECT_EQ(bar->options.back().action, BidAction::akwins());

    game->placeBid(BidAction::make(Bid::sans()));
    EXPECT_EQ(table->lastCommand().dump(), R"({"type":"bid","index":2})");
    const std::size_t sent = table->commands().size();
    game->placeBid(BidAction::make(Bid::ofSuit(Suit::trefle)));  // not among the legal bids
    EXPECT_EQ(table->commands().size(), sent);
}

}  // namespace
}  // namespace vorlen::test
