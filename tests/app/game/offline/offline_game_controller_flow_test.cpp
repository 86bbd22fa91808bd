/*
 * Drives the offline game controller with the fixture's fake clock through the first deal and its
 * timed sounds, bidding by the user and the computer seats, the second deal, play, the user's turn
 * clock, ignored taps, a revoke, disposal and fouja claims. Each test starts a seeded game,
 * advances the clock or polls with runUntil, then reads tableView, bidBar, the log, recorded
 * sounds and the notification count to check what the controller shows and when.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game/offline/offline_game_controller.h"
#include "app/l10n/labels.h"
#include "tests/support/offline_game_controller_fixture.h"

namespace vorlen::test {
namespace {

// Dereferences each parsed code without a check, so every code passed in must be a valid card.
std::vector<Card> cards(std::initializer_list<const char*> codes) {
    std::vector<Card> out;
    for (const char* code : codes) out.push_back(*cardFromCode(code));
    return out;
}

using OfflineGameControllerFlow = OfflineGameControllerTest;

TEST_F(OfflineGameControllerFlow, FirstRoundDealsTheSeedsCardsAndTheUserSpeaksFirst) {
    start(0);
    EXPECT_EQ(game->phase(), GamePhase::dealing);
    // With seed 0 the dealer is seat 3, so seat 0, the user, speaks first.
    EXPECT_EQ(log.lines(), QStringList{"ROUND seed=0 dealer=3"});
    TableView view = game->tableView();
    EXPECT_EQ(view.dealerSeat, 3);
    EXPECT_FALSE(view.bid.has_value());
    EXPECT_FALSE(view.bidderSeat.has_value());
    EXPECT_TRUE(std::all_of(view.seatBids.begin(), view.seatBids.end(),
                            [](const auto& bubble) { return !bubble.has_value(); }));
    EXPECT_EQ(view.handCounts, (std::array<int, 4>{5, 5, 5, 5}));
    // Seed 0 deals C8 SJ SA H9 TQ to seat 0; shown trefle, coeur, pique, carreau, stronger first.
    EXPECT_EQ(view.myHand, cards({"TQ", "H9", "SA", "SJ", "C8"}));
    EXPECT_FALSE(game->bidBar().has_value());

    // The first deal lasts 1700 ms: five deal sounds fall about 283 ms apart, and bidding opens
    // only at the 1700th ms.
    clock.advance(1699);
    EXPECT_EQ(game->phase(), GamePhase::dealing);
    const std::vector<Sound> dealSounds = {{283, GameSound::deal},
                                           {567, GameSound::deal},
                                           {850, GameSound::deal},
                                           {1133, GameSound::deal},
                                           {1417, GameSound::deal}};
    EXPECT_EQ(sounds, dealSounds);
    clock.advance(1);
    EXPECT_EQ(game->phase(), GamePhase::bidding);
    EXPECT_EQ(sounds.size(), 5u);

    const auto bar = game->bidBar();
    ASSERT_TRUE(bar.has_value());
    ASSERT_EQ(bar->options.size(), 7u);  // no akwins before a bid
    EXPECT_TRUE(bar->options[0].isPass());
    // The first speaker may not pass, so pass is shown disabled while every bid is enabled.
    EXPECT_FALSE(bar->options[0].enabled);
    for (int i = 1; i < 7; ++i) EXPECT_TRUE(bar->options[i].enabled) << i;
    view = game->tableView();
    EXPECT_EQ(view.turn, 0);
    // During bidding, yourTurn and legalCards stay false and empty even when the user is the one
    // to speak.
    EXPECT_FALSE(view.yourTurn);
    EXPECT_TRUE(view.legalCards.empty());
    EXPECT_EQ(view.turnDuration, std::chrono::milliseconds(15000));
}

TEST_F(OfflineGameControllerFlow, AFirstDealHeldForTheTableRunsWholeFromItsFirstFrame) {
    // The third argument holds the first deal until the table reports a shown frame, so 5000 ms
    // pass with no deal sound.
    start(0, 0, true);
    clock.advance(5000);
    EXPECT_EQ(game->phase(), GamePhase::dealing);
    EXPECT_TRUE(sounds.empty());

    game->dealShown();
    game->dealShown();  // every later frame of the deal reports too
    clock.advance(1699);
    EXPECT_EQ(game->phase(), GamePhase::dealing);
    ASSERT_EQ(sounds.size(), 5u);
    // The deal timing counts from the first dealShown at 5000 ms: sounds run from 5283 to 6417,
    // and bidding opens at 6700.
    EXPECT_EQ(sounds.front().atMs, 5283);
    EXPECT_EQ(sounds.back().atMs, 6417);
    clock.advance(1);
    EXPECT_EQ(game->phase(), GamePhase::bidding);
}

TEST_F(OfflineGameControllerFlow, ComputerPausesBiddingHoldAndSecondDeal) {
    // The second argument sets the computer's extra think time; with 700, each computer bid comes
    // 1700 ms after the previous action.
    start(0, 700);
    clock.advance(1700);
    const int tokenBefore = game->tableView().turnToken;
    game->placeBid(BidAction::make(Bid::ofSuit(Suit::trefle)));
    EXPECT_EQ(game->tableView().seatBids[0]->action, BidAction::make(Bid::ofSuit(Suit::trefle)));
    EXPECT_FALSE(game->bidBar().has_value());

    // Each computer player speaks 1000 + 700 ms after the previous action.
    const auto biddingOver = [&] {
        const TableView view = game->tableView();
        return view.akwins || std::all_of(view.seatBids.begin(), view.seatBids.end(),
                                          [](const auto& bubble) { return bubble.has_value(); });
    };
    int computerActions = 0;
    while (!biddingOver()) {
        EXPECT_EQ(msUntilNotified(), 1700);
        // At most three computer seats can speak after the user before bidding ends.
        ASSERT_LE(++computerActions, 3);
        ASSERT_FALSE(game->bidBar().has_value()) << "the user speaks only once";
    }
    // Each recorded think bound is 701 when the think time is 700.
    EXPECT_TRUE(
        std::all_of(thinkBounds.begin(), thinkBounds.end(), [](int n) { return n == 701; }));
    // The bubbles stay 1.1 s, then the second deal runs for 1 s.
    EXPECT_EQ(game->phase(), GamePhase::bidding);
    EXPECT_EQ(msUntilNotified(), 1100);
    EXPECT_EQ(game->phase(), GamePhase::dealing);
    TableView view = game->tableView();
    EXPECT_TRUE(view.dealingRest);
    // The second deal brings every hand from five to eight cards and clears all the bubbles.
    EXPECT_EQ(view.handCounts, (std::array<int, 4>{8, 8, 8, 8}));
    EXPECT_TRUE(std::all_of(view.seatBids.begin(), view.seatBids.end(),
                            [](const auto& bubble) { return !bubble.has_value(); }));
    const qint64 secondDeal = clock.nowMs();
    sounds.clear();
    EXPECT_EQ(msUntilNotified(), 1000);
    // Three deal sounds fall at 250 ms steps inside the 1000 ms second deal.
    EXPECT_EQ(sounds, (std::vector<Sound>{{secondDeal + 250, GameSound::deal},
                                          {secondDeal + 500, GameSound::deal},
                                          {secondDeal + 750, GameSound::deal}}));
    view = game->tableView();
    EXPECT_EQ(game->phase(), GamePhase::playing);
    EXPECT_FALSE(view.dealingRest);
    // The seat after the dealer (3) leads: the user, with every card legal.
    EXPECT_EQ(view.turn, 0);
    EXPECT_TRUE(view.yourTurn);
    EXPECT_EQ(view.legalCards.size(), 8u);
    // turnToken has grown since the user's bid, marking the play turn as a new turn.
    EXPECT_GT(view.turnToken, tokenBefore);
    ASSERT_EQ(log.lines().size(), 2);
    // The log now holds the round line followed by the bidding result.
    EXPECT_TRUE(log.lines()[1].startsWith("BID DONE bid=")) << log.lines()[1].toStdString();
}

TEST_F(OfflineGameControllerFlow, TurnClockActsForTheUserAfterFifteenSeconds) {
    start(0);
    clock.advance(1700);
    ASSERT_TRUE(userToBid());
    // The turn clock fires at exactly 15000 ms: nothing has happened at 14999.
    clock.advance(14999);
    EXPECT_FALSE(game->tableView().seatBids[0].has_value());
    clock.advance(1);
    const auto bubble = game->tableView().seatBids[0];
    ASSERT_TRUE(bubble.has_value());
    EXPECT_FALSE(bubble->isPass());  // the first speaker must bid
    EXPECT_FALSE(userToBid());

    // In play, the same clock puts down one of the user's legal cards at 15000 ms.
    ASSERT_TRUE(runUntil([&] { return userToPlay(); }));
    const TableView before = game->tableView();
    clock.advance(14999);
    EXPECT_EQ(game->tableView().handCounts[0], before.handCounts[0]);
    clock.advance(1);
    const TableView after = game->tableView();
    EXPECT_EQ(after.handCounts[0], before.handCounts[0] - 1);
    ASSERT_FALSE(after.trick.empty());
    const PlayedCard played = after.trick.back();
    EXPECT_EQ(played.seat, 0);
    EXPECT_TRUE(before.legalCards.contains(played.card));
    EXPECT_FALSE(after.yourTurn);

    // A tap that arrives after the clock has acted changes nothing.
    const int seen = notifications;
    game->playCard(after.myHand.front());
    EXPECT_EQ(notifications, seen);
    EXPECT_EQ(game->tableView().handCounts[0], after.handCounts[0]);
}

TEST_F(OfflineGameControllerFlow, TapsOutsideTheUsersTurnAreIgnored) {
    start(0);
    const int seen = notifications;
    game->placeBid(BidAction::make(Bid::tout()));  // still dealing
    game->playCard(game->tableView().myHand.front());
    EXPECT_EQ(notifications, seen);

    clock.advance(1700);
    ASSERT_TRUE(userToBid());
    const int beforeBid = notifications;
    // A disabled pass (the first speaker may not pass) is ignored, and nothing escapes.
    EXPECT_NO_THROW(game->placeBid(BidAction::pass()));
    EXPECT_NO_THROW(game->placeBid(BidAction::akwins()));
    EXPECT_EQ(notifications, beforeBid);
    EXPECT_FALSE(game->tableView().seatBids[0].has_value());
    EXPECT_TRUE(userToBid());
    game->playCard(game->tableView().myHand.front());
    EXPECT_EQ(notifications, beforeBid);

    game->placeBid(BidAction::make(Bid::ofSuit(Suit::pique)));
    ASSERT_TRUE(runUntil([&] { return game->phase() == GamePhase::playing; }));
    // Seat 0 leads the first trick; after its card, the computer seats play.
    ASSERT_TRUE(runUntil([&] { return userToPlay(); }));
    const TableView view = game->tableView();
    // A card that is not in the hand does nothing.
    std::vector<Card> missing;
    // Collects every deck card that is not in the user's hand.
    for (Card card : buildDeck())
        if (std::find(view.myHand.begin(), view.myHand.end(), card) == view.myHand.end())
            missing.push_back(card);
    const int atTurn = notifications;
    game->playCard(missing.front());
    EXPECT_EQ(notifications, atTurn);
    EXPECT_TRUE(userToPlay());
    game->playCard(view.myHand.front());
    EXPECT_FALSE(userToPlay());
    const int afterPlay = notifications;
    game->playCard(game->tableView().myHand.front());  // not the user's turn any more
    EXPECT_EQ(notifications, afterPlay);
}

TEST_F(OfflineGameControllerFlow, UserRevokeIsAccepted) {
    start(3);
    bool revoked = false;
    // Each poll looks for a user turn where the hand can follow the lead and also holds another
    // suit, plays the other suit, and expects it on the trick as seat 0's card.
    ASSERT_TRUE(runUntil(
        [&] {
            if (revoked || game->matchSummary()) return true;
            if (!userToPlay()) return false;
            const TableView view = game->tableView();
            if (view.trick.empty()) return false;
            const Suit lead = view.trick.front().card.suit;
            const auto offSuit = std::find_if(view.myHand.begin(), view.myHand.end(),
                                              [&](Card c) { return c.suit != lead; });
            const bool canFollow = std::any_of(view.myHand.begin(), view.myHand.end(),
                                               [&](Card c) { return c.suit == lead; });
            if (!canFollow || offSuit == view.myHand.end()) return false;
            game->playCard(*offSuit);
            EXPECT_EQ(game->tableView().trick.back(), (PlayedCard{*offSuit, 0}));
            revoked = true;
            return true;
        },
        24LL * 3600 * 1000, 50));
    EXPECT_TRUE(revoked);
}

TEST_F(OfflineGameControllerFlow, DisposeSilencesEverythingMidDealAndMidTrick) {
    start(0);
    clock.advance(500);
    // Disposing in the middle of the first deal cancels every pending timer: ten minutes of clock
    // bring no sound and no notification, and nothing stays pending.
    game->dispose();
    const auto heard = sounds.size();
    const int seen = notifications;
    clock.advance(10LL * 60 * 1000);
    EXPECT_EQ(sounds.size(), heard);
    EXPECT_EQ(notifications, seen);
    EXPECT_EQ(clock.pending(), 0);

    // Mid-trick: the card sound is still 340 ms away when the page closes.
    start(0);
    ASSERT_TRUE(runUntil([&] { return userToPlay(); }));
    // After the user's card, its card sound and the computer turns are still scheduled when
    // dispose runs.
    game->playCard(game->tableView().myHand.front());
    sounds.clear();
    game->dispose();
    clock.advance(10LL * 60 * 1000);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(clock.pending(), 0);
}

TEST_F(OfflineGameControllerFlow, ClaimDuringAFullTrickKeepsItAndCountsItOnce) {
    // With seed 5, a claim starts once at each full trick; while it runs, the trick stays on the
    // table with no winner for 5000 ms, then the claim is cancelled.
    start(5);
    int claims = 0;
    Trick lastClaimed;
    ASSERT_TRUE(runUntil(
        [&] {
            if (game->matchSummary()) return true;
            const TableView view = game->tableView();
            if (view.phase != GamePhase::playing || view.trick.size() != 4 ||
                view.trick == lastClaimed)
                return false;
            // Remembering the claimed trick keeps it to one claim per full trick while runUntil
            // keeps polling.
            lastClaimed = view.trick;
            game->startFoujaClaim();
            ++claims;
            const TableView claimed = game->tableView();
            EXPECT_TRUE(claimed.myFoujaClaim);
            EXPECT_FALSE(claimed.canAccuseFouja);
            clock.advance(5000);
            const TableView held = game->tableView();
            EXPECT_EQ(held.trick, view.trick);  // the trick waits on the table
            EXPECT_FALSE(held.trickWinner.has_value());
            game->cancelFoujaClaim();
            return false;
        },
        24LL * 3600 * 1000, 20));
    EXPECT_GT(claims, 20);
    const MatchInsights insights = game->matchSummary()->insights;
    int tricks = 0;
    for (const auto& seat : insights.seats) tricks += seat.tricks;
    // Each round has eight tricks, so the seats' trick counts add up to eight per round only if no
    // held trick was lost or counted twice.
    EXPECT_EQ(tricks, 8 * insights.rounds);
}

TEST_F(OfflineGameControllerFlow, ClockRunningOutDuringTheUsersClaimPlaysThenPauses) {
    start(0);
    ASSERT_TRUE(runUntil([&] { return userToPlay(); }));
    game->startFoujaClaim();
    const int cardsBefore = game->tableView().handCounts[0];
    // The user's turn clock still plays their card at 15000 ms despite the open claim; after that
    // no seat plays for 20000 ms until the claim is cancelled, and play resumes within 1700 ms.
    clock.advance(15000);
    EXPECT_EQ(game->tableView().handCounts[0], cardsBefore - 1);
    const Trick paused = game->tableView().trick;
    clock.advance(20000);
    EXPECT_EQ(game->tableView().trick, paused);  // nobody plays while the claim runs
    game->cancelFoujaClaim();
    clock.advance(1700);
    EXPECT_NE(game->tableView().trick, paused);
}

}  // namespace
}  // namespace vorlen::test
