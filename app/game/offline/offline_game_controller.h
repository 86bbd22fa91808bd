#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/core/scheduler.h"
#include "app/game/views/bid_bar_view.h"
#include "app/game/views/game_phase.h"
#include "app/game/views/match_summary_view.h"
#include "app/game/views/round_result.h"
#include "app/game/views/seat_bid.h"
#include "app/game/views/seat_player.h"
#include "app/game/views/table_game.h"
#include "app/game/views/table_view.h"
#include "app/sfx/game_sound.h"
#include "bidding.h"
#include "card.h"
#include "card_list.h"
#include "deck.h"
#include "insights.h"
#include "lcg.h"
#include "match_tracker.h"
#include "round.h"

namespace vorlen {

// What a match can be given at creation; the defaults are those of a real game.
struct OfflineGameControllerOptions {
    // The match seed; by default the wall-clock milliseconds, reduced modulo 2^32.
    std::optional<std::uint32_t> seed;
    // Uniform integer in [0, n) for the computer players' thinking pauses; by default the
    // system generator (the pauses are not part of the reproducible seed).
    std::function<int(int n)> thinkRandom;
    // The first deal waits for dealShown(), so a table slow to show its first frame still shows
    // the whole deal in time with its sounds.
    bool firstDealWhenShown = false;
};

// An offline match of the user (seat 0) against three computer players. It deals, drives the
// computer seats by timers on the project's Scheduler, waits for the user with a 15 s turn
// clock and publishes the table through the view records. Observable through changed().
class OfflineGameController final : public TableGame {
    Q_OBJECT

public:
    using SoundCallback = std::function<void(GameSound)>;

    explicit OfflineGameController(SoundCallback playSound,
                                   OfflineGameControllerOptions options = {},
                                   QObject* parent = nullptr);
    ~OfflineGameController() override;

    TableView tableView() const;
    std::optional<BidBarView> bidBar() const override;
    std::optional<MatchSummaryView> matchSummary() const override;
    const std::array<SeatPlayer, 4>& seatPlayers() const;
    GamePhase phase() const { return _phase; }
    const std::optional<RoundResult>& roundResult() const { return _roundResult; }
    std::uint32_t seed() const { return _seed; }
    // The match generator (deals, computer revokes and accusations), for tools replaying a match.
    const Lcg& matchGenerator() const { return _rng; }

    // The user's actions; each is ignored outside the state that allows it.
    void placeBid(BidAction action) override;
    void playCard(Card card) override;
    void startFoujaClaim() override;
    void cancelFoujaClaim() override;
    void accuseFouja(int seat) override;
    void newRound();
    void newMatch() override;
    // The table shows the first frame of a deal; a first deal waiting for it starts now.
    void dealShown();

    // The table's view of the match (the user sits at view seat 0 = absolute seat 0).
    std::optional<TableView> table() const override { return tableView(); }
    std::optional<RoundResult> shownResult() const override;
    std::vector<SeatPlayer> seatPlayersByView() const override;
    TableAllowed allowed() const override;

    // From here on nothing is notified, no sound plays and no pending wait has an effect.
    void dispose();

private:
    struct DealPlan;
    // Where a wait of the round's flow resumes.
    enum class Step : std::uint8_t {
        openingDeal,
        secondDeal,
        bidThink,
        biddingHold,
        playThink,
        trickShown,
        trickCollected,
        nextTrick,
    };

    // Round flow.
    void _startRound();
    void _cancelRoundWaits();
    void _wait(qint64 ms, Step step);
    void _resume(Step step);
    static const DealPlan& _dealPlan(Step deal);
    void _startDeal(Step deal);
    void _dealStep(Step deal);
    qint64 _thinkPause();
    void _biddingStep();
    void _computerBids();
    void _dealRest();
    void _startPlay();
    void _startPlayLoop();
    void _playStep();
    void _stopPlayLoop() { _playLoopRunning = false; }
    bool _playPaused() const;
    void _resolveTrick();
    void _markTrickWinner();
    void _collectTrick();
    void _computerPlays();
    void _playCard(int seat, Card card);
    void _applyBid(BidAction action);
    void _startTurnClock();
    void _onTurnClock(int token);

    // Round end.
    void _endOfLastTrick();
    void _scheduleComputerAccusation();
    void _computerAccusation();
    void _addPoints(int team0, int team1);
    void _finishRound();

    // Helpers.
    Bid _contract() const { return _round->contract(); }
    std::vector<Card> _sortedHand() const;
    void _sfx(GameSound sound);
    void _sfxDelayed(GameSound sound);
    void _notify();

    std::uint32_t _seed;
    Lcg _rng;
    std::function<int(int)> _thinkRandom;
    SoundCallback _soundCallback;
    mutable std::optional<std::array<SeatPlayer, 4>> _seatPlayers;

    int _dealer = 3;
    GamePhase _phase = GamePhase::dealing;
    std::optional<Round> _round;  // set from the first deal on
    std::array<std::optional<SeatBid>, 4> _seatBids;
    std::optional<int> _trickWinner;
    int _usTotal = 0;
    int _themTotal = 0;
    std::array<int, 2> _whiteStreak{};
    std::optional<MatchWinner> _matchWinner;
    std::optional<RoundResult> _roundResult;
    bool _revealHands = false;
    bool _claiming = false;
    bool _dealingRest = false;
    bool _awaitingHuman = false;
    int _turnToken = 0;
    MatchTracker _tracker;
    std::optional<MatchInsights> _insights;
    bool _disposed = false;
    bool _playLoopRunning = false;
    int _dealStepsDone = 0;
    bool _dealWaitsForTable = false;

    // Pending waits. Every one of them belongs to the running round and is dropped when the next
    // round starts, so a late timer never acts on a new round or match.
    TimerHandle _flow;  // the one chain of deal steps, thinking pauses and trick pauses
    TimerHandle _turnClock;
    TimerHandle _accusation;
    TimerHandle _nextRound;
    std::array<TimerHandle, 4> _sounds;  // delayed card sounds, used in turn
    std::size_t _nextSound = 0;
};

}  // namespace vorlen
