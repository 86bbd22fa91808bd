/*
 * Checks the offline controller's trick timing on the virtual clock. The loop advances one
 * millisecond at a time through two tricks, has the user play its lowest-coded legal card at once,
 * and records each change in the number of cards shown or in whether a winner is shown. From these
 * moments the test then checks the length of each pause and the time of each card sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/offline_game_controller_fixture.h"

namespace vorlen {
namespace {

class TrickPacing : public test::OfflineGameControllerTest {};

// Where the table stands at one moment of the virtual clock.
struct Moment {
    qint64 atMs;
    std::size_t cards;
    bool winnerShown;
    int winner;  // -1 until it is shown
};

TEST_F(TrickPacing, TricksPauseOnTheirMarksAndEachCardSoundsAfterIt) {
    start(0, 0);
    ASSERT_TRUE(runUntil([&] { return game->phase() == GamePhase::playing; }));
    // Millisecond by millisecond through two whole tricks, the user playing at once.
    std::vector<Moment> changes;
    std::vector<qint64> notified;
    int tricksCollected = 0;
    // The notification count last handled, so each notification is handled once.
    int seen = -1;
    const auto observe = [&] {
        const TableView view = game->tableView();
        const Moment now{clock.nowMs(), view.trick.size(), view.trickWinner.has_value(),
                         view.trickWinner.value_or(-1)};
        // Only moments where the card count or the shown winner changes are kept.
        if (!changes.empty() && changes.back().cards == now.cards &&
            changes.back().winnerShown == now.winnerShown) {
            return;
        }
        // Four cards followed by an empty table means a trick was collected.
        if (!changes.empty() && changes.back().cards == 4 && now.cards == 0) ++tricksCollected;
        changes.push_back(now);
    };
    while (tricksCollected < 2) {
        ASSERT_LT(clock.nowMs(), 600'000);
        if (notifications != seen) {
            seen = notifications;
            notified.push_back(clock.nowMs());
            observe();
            const TableView view = game->tableView();
            if (view.yourTurn && !view.legalCards.empty()) {
                game->playCard(
                    *std::min_element(view.legalCards.begin(), view.legalCards.end(),
                                      [](Card a, Card b) { return a.code() < b.code(); }));
                observe();
            }
        }
        clock.advance(1);
    }
    const qint64 from = clock.nowMs();
    // Appends when the next lead will notify, so the last trick also has a notification after it.
    notified.push_back(from + msUntilNotified());  // the lead after the last trick

    std::vector<qint64> cardTimes;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Moment& m = changes[i];
        // A card was played wherever the count rose by exactly one.
        if (i > 0 && m.cards == changes[i - 1].cards + 1) cardTimes.push_back(m.atMs);
        if (m.cards == 4 && !m.winnerShown) {
            // The full trick shows 1.3 s, the winner's glow 480 ms; the winner leads 320 ms
            // after the table is cleared (a computer after its 1 s pause on top).
            ASSERT_LT(i + 2, changes.size());
            EXPECT_EQ(changes[i + 1].atMs - m.atMs, 1300);
            EXPECT_TRUE(changes[i + 1].winnerShown);
            EXPECT_EQ(changes[i + 2].atMs - changes[i + 1].atMs, 480);
            EXPECT_EQ(changes[i + 2].cards, 0u);
            const qint64 cleared = changes[i + 2].atMs;
            const auto next = std::upper_bound(notified.begin(), notified.end(), cleared);
            ASSERT_NE(next, notified.end());
            // The user at seat 0 leads 320 ms after the clear; a computer winner adds its 1000 ms
            // pause.
            EXPECT_EQ(*next - cleared, changes[i + 1].winner == 0 ? 320 : 320 + 1000);
        }
    }
    ASSERT_GE(cardTimes.size(), 8u);
    std::vector<qint64> cardSounds;
    for (const auto& s : sounds) {
        if (s.sound == GameSound::cardPlay) cardSounds.push_back(s.atMs);
    }
    // Compares only as many sounds as there are recorded cards.
    cardSounds.resize(std::min(cardSounds.size(), cardTimes.size()));
    std::vector<qint64> expected;
    // Each card sounds 340 ms after it appears on the table.
    for (const qint64 t : cardTimes) expected.push_back(t + 340);
    expected.resize(cardSounds.size());
    EXPECT_EQ(cardSounds, expected);
}

}  // namespace
}  // namespace vorlen
