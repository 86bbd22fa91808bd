/*
 * Runs an offline match between the user at seat 0 and three computer seats as one chain of timed
 * waits on the installed scheduler. A round goes through an opening deal, bidding, a short hold,
 * the rest of the deal, then tricks that are shown, marked and collected. Each wait names a Step
 * that _resume dispatches, and the single _flow handle holds the pending one. placeBid and
 * playCard act only while _awaitingHuman is set for seat 0; a turn clock acts for the user when it
 * expires, and _turnToken makes stale clocks do nothing. Views are rebuilt from _round on request,
 * and changed() is emitted after each change until dispose.
 */
#include "app/game/offline/offline_game_controller.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>

#include "app/game/ai_identity.h"
#include "app/game/ai_strategy.h"
#include "app/game/bid_texts.h"
#include "app/game/match_winner.h"
#include "app/game/offline/offline_game_log.h"
#include "app/game/table_timings.h"
#include "play.h"
#include "scoring.h"

namespace vorlen {

// Pauses of the round, in milliseconds.
namespace {
constexpr qint64 kThinkBaseMs = 1000;
// thinkRandom(n) gives 0 to n-1, so a computer pause lasts 1000 to 1700 ms.
constexpr int kThinkSpreadValues = 701;  // 0 to 700 ms on top of the base
constexpr qint64 kBiddingHoldMs = 1100;
constexpr qint64 kFullTrickMs = 1300;
constexpr qint64 kNextTrickMs = 320;
constexpr qint64 kOpeningDealUs = TableTimings::kOpeningDealMs * 1000;  // 6 steps of 283.333 ms
constexpr qint64 kSecondDealUs = TableTimings::kRestDealMs * 1000;      // 4 steps of 250 ms
// Drawn on each computer play where the seat could follow the lead and also holds another suit.
constexpr double kComputerFoujaChance = 0.06;

// Milliseconds since the epoch, truncated to 32 bits.
std::uint32_t wallClockSeed() {
    return static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
}

int systemRandom(int n) {
    return static_cast<int>(QRandomGenerator::global()->bounded(n));
}

}  // namespace

// A deal animation: `steps` equal steps over `totalUs` microseconds, a deal sound after every
// step but the last. Step ends are rounded to whole milliseconds so the total stays exact.
struct OfflineGameController::DealPlan {
    int steps;
    qint64 totalUs;

    // For example, 6 steps over 1,700,000 µs end at 283, 567 and 850 ms, giving delays of 283, 284
    // and 283 ms. Rounding each end rather than each delay keeps the sum equal to the rounded
    // total.
    qint64 stepEndMs(int step) const { return (step * totalUs / steps + 500) / 1000; }
    qint64 delayMs(int step) const { return stepEndMs(step + 1) - stepEndMs(step); }
};

// Without a seed the match draws from the wall clock; without thinkRandom the pauses come from the
// global generator.
OfflineGameController::OfflineGameController(SoundCallback playSound,
                                             OfflineGameControllerOptions options, QObject* parent)
    : TableGame(parent),
      _seed(options.seed.value_or(wallClockSeed())),
      _rng(_seed),
      _thinkRandom(options.thinkRandom ? std::move(options.thinkRandom) : systemRandom),
      _soundCallback(std::move(playSound)),
      _dealWaitsForTable(options.firstDealWhenShown) {
    // The constructor already starts the first round.
    _startRound();
}

OfflineGameController::~OfflineGameController() = default;

// ---------------------------------------------------------------------------------------------
// Views

TableView OfflineGameController::tableView() const {
    // _round is set from construction onward.
    const Round& round = *_round;
    TableView view;
    view.myHand = _sortedHand();
    for (int seat = 0; seat < 4; ++seat)
        view.handCounts[seat] = static_cast<int>(round.hands()[seat].size());
    view.usScore = _usTotal;
    view.themScore = _themTotal;
    view.bid = round.bidding().highBid;
    view.bidderSeat = round.bidding().bidderSeat;
    view.akwins = round.akwins();
    view.dealerSeat = _dealer;
    view.seatBids = _seatBids;
    view.turn = round.turn();
    view.trick = round.trick();
    view.trickWinner = _trickWinner;
    // Legal cards are offered only while the user is the one to play.
    const bool userToPlay = _phase == GamePhase::playing && _awaitingHuman;
    if (userToPlay) {
        const CardList legal = round.legalCards();
        view.legalCards.insert(legal.begin(), legal.end());
    }
    view.yourTurn = userToPlay;
    view.phase = _phase;
    view.dealingRest = _dealingRest;
    view.canAccuseFouja = _phase == GamePhase::playing && !_claiming;
    view.myFoujaClaim = _claiming;
    if (_revealHands) {
        auto& revealed = view.revealedHands.emplace();
        for (int seat = 0; seat < 4; ++seat)
            revealed[seat].assign(round.hands()[seat].begin(), round.hands()[seat].end());
    }
    view.turnDuration = std::chrono::milliseconds(TableTimings::kTurnMs);
    view.turnToken = _turnToken;
    return view;
}

std::optional<BidBarView> OfflineGameController::bidBar() const {
    // The bar exists only while the user must bid at seat 0.
    if (_phase != GamePhase::bidding || !_awaitingHuman || _round->turn() != 0) return std::nullopt;
    return bidBarOf(_round->legalBids());
}

std::optional<MatchSummaryView> OfflineGameController::matchSummary() const {
    // _insights is present only once the match has ended.
    if (!_insights) return std::nullopt;
    MatchSummaryView summary{*_insights, {}, 0};
    for (const SeatPlayer& player : seatPlayers()) summary.names.push_back(player.displayName);
    return summary;
}

const std::array<SeatPlayer, 4>& OfflineGameController::seatPlayers() const {
    // Built lazily and cached; the same seed gives the same players.
    if (!_seatPlayers) _seatPlayers = offlineSeatPlayers(_seed);
    return *_seatPlayers;
}

std::vector<Card> OfflineGameController::_sortedHand() const {
    // The hand follows the contract's order only once play has started. Before that it uses the
    // sans order.
    const bool underContract =
        (_phase == GamePhase::playing || _phase == GamePhase::done) && _round->bidding().highBid;
    const CardList sorted =
        sortedForDisplay(_round->hands()[0], underContract ? _contract() : Bid::sans());
    return {sorted.begin(), sorted.end()};
}

// ---------------------------------------------------------------------------------------------
// Round flow

void OfflineGameController::_cancelRoundWaits() {
    _flow.cancel();
    _turnClock.cancel();
    _accusation.cancel();
    _nextRound.cancel();
    // Clearing the flag lets the next round start its own play loop. Delayed card sounds are not
    // cancelled here.
    _playLoopRunning = false;
}

void OfflineGameController::_startRound() {
    _cancelRoundWaits();

    _trickWinner.reset();
    _awaitingHuman = false;
    _roundResult.reset();
    _seatBids = {};
    _dealingRest = false;
    _revealHands = false;
    _claiming = false;

    _phase = GamePhase::dealing;
    // Every round draws from the one match generator, which computer revokes also use.
    _round.emplace(_dealer, _rng);
    qCInfo(lcOfflineGame).noquote()
        << QStringLiteral("ROUND seed=%1 dealer=%2").arg(_seed).arg(_dealer);
    _notify();
    // With firstDealWhenShown only the first round waits; dealShown clears the flag for good.
    if (!_dealWaitsForTable) _startDeal(Step::openingDeal);
}

void OfflineGameController::dealShown() {
    // Only the first call after a waiting round starts the deal; repeated calls, or calls after
    // dispose, do nothing.
    if (!std::exchange(_dealWaitsForTable, false) || _disposed) return;
    _startDeal(Step::openingDeal);
}

// The flow of a round is one chain of waits. Each wait names the step it resumes, so a pending
// wait is a small value and the one `_flow` handle makes sure only one chain runs.
void OfflineGameController::_wait(qint64 ms, Step step) {
    // The callback checks _disposed, so a wait that fires after dispose does nothing.
    _flow = Scheduler::instance().after(ms, [this, step] {
        if (!_disposed) _resume(step);
    });
}

void OfflineGameController::_resume(Step step) {
    switch (step) {
        case Step::openingDeal:
        case Step::secondDeal:
            _dealStep(step);
            return;
        case Step::bidThink:
            _computerBids();
            return;
        case Step::biddingHold:
            _dealRest();
            return;
        case Step::playThink:
            _computerPlays();
            return;
        case Step::trickShown:
            _markTrickWinner();
            return;
        case Step::trickCollected:
            _collectTrick();
            return;
        case Step::nextTrick:
            _playStep();
            return;
    }
}

const OfflineGameController::DealPlan& OfflineGameController::_dealPlan(Step deal) {
    static constexpr DealPlan opening{6, kOpeningDealUs};
    static constexpr DealPlan second{4, kSecondDealUs};
    return deal == Step::openingDeal ? opening : second;
}

void OfflineGameController::_startDeal(Step deal) {
    _dealStepsDone = 0;
    // The first step waits delayMs(0) before the first deal sound.
    _wait(_dealPlan(deal).delayMs(0), deal);
}

void OfflineGameController::_dealStep(Step deal) {
    const DealPlan& plan = _dealPlan(deal);
    // The last step plays no sound; it ends the deal and moves on.
    if (++_dealStepsDone < plan.steps) {
        _sfx(GameSound::deal);
        _wait(plan.delayMs(_dealStepsDone), deal);
        return;
    }
    if (deal == Step::openingDeal) {
        _phase = GamePhase::bidding;
        _notify();
        // The opening deal leads to bidding, the second deal to play.
        _biddingStep();
    } else {
        _startPlay();
    }
}

qint64 OfflineGameController::_thinkPause() {
    return kThinkBaseMs + _thinkRandom(kThinkSpreadValues);
}

void OfflineGameController::_biddingStep() {
    if (_round->bidding().finished) {
        // Starts the rest of the deal after the hold.
        _wait(kBiddingHoldMs, Step::biddingHold);  // the last bubbles stay a moment
        return;
    }
    if (_round->turn() == 0) {
        // No flow wait is pending now; placeBid or the turn clock continues the bidding.
        _awaitingHuman = true;
        _notify();
        _startTurnClock();
        return;
    }
    _wait(_thinkPause(), Step::bidThink);
}

void OfflineGameController::_computerBids() {
    _applyBid(aiBid(_round->bidding(), _round->hands()[_round->turn()]));
    _notify();
    _biddingStep();
}

void OfflineGameController::_applyBid(BidAction action) {
    // The bubble is made before the bid is applied, so it records the high bid this action
    // answered, which an akwins value needs.
    _seatBids[_round->turn()] = seatBidOf(action, _round->bidding().highBid);
    _round->bid(action);
}

void OfflineGameController::_dealRest() {
    // The bubbles disappear as the rest of the cards are dealt.
    _seatBids = {};
    _round->dealRest();
    _dealingRest = true;
    _phase = GamePhase::dealing;
    _notify();
    _startDeal(Step::secondDeal);
}

void OfflineGameController::_startPlay() {
    _dealingRest = false;
    _phase = GamePhase::playing;
    const Bid contract = _contract();
    const int bidder = _round->bidder();
    // The tracker learns the contract, bidder and akwins before any trick is counted.
    _tracker.roundStarted(_round->akwins(), contract, bidder);
    qCInfo(lcOfflineGame).noquote() << QStringLiteral("BID DONE bid=%1 bidder=%2 akwins=%3")
                                           .arg(QString::fromStdString(contract.code()))
                                           .arg(bidder)
                                           .arg(logFlag(_round->akwins()));
    _notify();
    _startPlayLoop();
}

bool OfflineGameController::_playPaused() const {
    return _disposed || _phase != GamePhase::playing || _claiming;
}

void OfflineGameController::_startPlayLoop() {
    if (_playLoopRunning) return;  // the running loop re-checks its conditions after its wait
    _playLoopRunning = true;
    _playStep();
}

void OfflineGameController::_playStep() {
    // A paused loop stops, and _startPlayLoop starts it again.
    if (_playPaused()) {
        _stopPlayLoop();
        return;
    }
    // A full trick is resolved before any turn is looked at.
    if (_round->trickFull()) {
        _resolveTrick();
        return;
    }
    if (_round->turn() == 0) {
        // The loop stops while the user decides; playCard and the turn clock restart it.
        _stopPlayLoop();
        _awaitingHuman = true;
        _notify();
        _startTurnClock();
        return;
    }
    _wait(_thinkPause(), Step::playThink);
}

void OfflineGameController::_computerPlays() {
    if (_playPaused()) {
        _stopPlayLoop();
        return;
    }
    const int seat = _round->turn();
    // The match generator is handed over, so a computer seat may revoke.
    const Card card = aiPlay(seat, _round->hands()[seat], _round->trick(), _contract(),
                             {&_rng, kComputerFoujaChance});
    _playCard(seat, card);
    _notify();
    _playStep();
}

void OfflineGameController::_resolveTrick() {
    // A trick whose collection was interrupted by a claim is collected later, but counted once.
    if (!_round->trickCounted()) {
        const auto [winner, units] = _round->countTrick();
        _tracker.trickWon(_contract(), _round->trick(), units, winner);
        _notify();
    }
    // The full trick stays visible for 1300 ms before its winner is marked.
    _wait(kFullTrickMs, Step::trickShown);
}

void OfflineGameController::_markTrickWinner() {
    if (_playPaused()) {
        _stopPlayLoop();  // the trick stays on the table until the loop resumes
        return;
    }
    // The winner is shown, then the cards are collected after kTrickCollectMs.
    _trickWinner = trickWinner(_round->trick(), _contract());
    _sfx(GameSound::cardCollect);
    _notify();
    _wait(TableTimings::kTrickCollectMs, Step::trickCollected);
}

void OfflineGameController::_collectTrick() {
    if (_playPaused()) {
        _stopPlayLoop();
        return;
    }
    _round->collectTrick();
    _trickWinner.reset();
    if (_round->finished()) {
        _stopPlayLoop();
        // After the last trick the loop stops for good.
        _endOfLastTrick();
        return;
    }
    _notify();
    // A short gap before the next trick's first play.
    _wait(kNextTrickMs, Step::nextTrick);
}

void OfflineGameController::_playCard(int seat, Card card) {
    const Round::Played played = _round->play(card);
    // The sound plays when the card lands, after kCardFlightMs.
    _sfxDelayed(GameSound::cardPlay);
    // Only the user's plays prompt a computer accusation here.
    if (seat == 0 && played.showsEarlierRevoke) _scheduleComputerAccusation();
}

// ---------------------------------------------------------------------------------------------
// The user's actions and the turn clock

void OfflineGameController::placeBid(BidAction action) {
    // Calls outside the user's bidding turn are ignored.
    if (_phase != GamePhase::bidding || _round->turn() != 0 || !_awaitingHuman) return;
    // A stale or disabled button must not reach the bidding's error from a UI callback.
    const auto legal = _round->legalBids();
    if (std::find(legal.begin(), legal.end(), action) == legal.end()) {
        qCDebug(lcOfflineGame) << "ignored an illegal bid" << action.code().c_str();
        return;
    }
    _applyBid(action);
    _awaitingHuman = false;
    _notify();
    _biddingStep();
}

void OfflineGameController::playCard(Card card) {
    if (_phase != GamePhase::playing || _round->turn() != 0 || !_awaitingHuman) return;
    // Only membership in the hand is checked here, not legalCards.
    if (!_round->hands()[0].contains(card)) return;
    _awaitingHuman = false;
    _playCard(0, card);
    _notify();
    // The loop restarts only if play is still going after the card.
    if (_phase == GamePhase::playing) _startPlayLoop();
}

void OfflineGameController::_startTurnClock() {
    // Each new turn gets a new token, so a clock from an earlier turn finds a different token and
    // does nothing.
    const int token = ++_turnToken;
    _turnClock =
        Scheduler::instance().after(TableTimings::kTurnMs, [this, token] { _onTurnClock(token); });
}

void OfflineGameController::_onTurnClock(int token) {
    // Does nothing after dispose, for a superseded clock, or once the user has acted.
    if (_disposed || token != _turnToken || !_awaitingHuman) return;
    if (_phase == GamePhase::bidding && _round->turn() == 0) {
        // In bidding the user's seat gets the same decision a computer seat would make.
        _applyBid(aiBid(_round->bidding(), _round->hands()[0]));
        _awaitingHuman = false;
        _notify();
        _biddingStep();
    } else if (_phase == GamePhase::playing && _round->turn() == 0) {
        // Acting for the user never revokes: no generator is handed over.
        const Card card = aiPlay(0, _round->hands()[0], _round->trick(), _contract());
        _awaitingHuman = false;
        _playCard(0, card);
        _notify();
        _startPlayLoop();
    }
}

// ---------------------------------------------------------------------------------------------
// Helpers

void OfflineGameController::_sfx(GameSound sound) {
    // Silent after dispose or without a callback.
    if (!_disposed && _soundCallback) _soundCallback(sound);
}

void OfflineGameController::_sfxDelayed(GameSound sound) {
    // A card is played at most once a turn, so four slots outlast any 340 ms of sounds.
    _sounds[_nextSound] =
        Scheduler::instance().after(TableTimings::kCardFlightMs, [this, sound] { _sfx(sound); });
    // The slots form a ring: each new sound takes the slot of the sound played four cards earlier.
    _nextSound = (_nextSound + 1) % _sounds.size();
}

void OfflineGameController::_notify() {
    // changed() is never emitted after dispose.
    if (!_disposed) Q_EMIT changed();
}

void OfflineGameController::dispose() {
    if (_disposed) return;
    _disposed = true;
    // Listeners are disconnected first, then the round's waits and any pending sounds are
    // cancelled; a second call does nothing.
    disconnect(this, &OfflineGameController::changed, nullptr, nullptr);
    _cancelRoundWaits();
    for (TimerHandle& sound : _sounds) sound.cancel();
}

}  // namespace vorlen
