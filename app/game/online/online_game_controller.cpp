#include "app/game/online/online_game_controller.h"

#include <QLoggingCategory>

#include <algorithm>
#include <utility>

#include "app/game/bid_texts.h"
#include "app/game/online/online_snapshot.h"
#include "app/game/table_timings.h"
#include "play.h"

namespace vorlen {

Q_LOGGING_CATEGORY(lcOnlineGame, "vorlen.online.game")

// Pacing of the snapshots, in milliseconds.
namespace {
constexpr qint64 kDealUs = 1'000'000;  // a deal animation, whatever the number of cards
constexpr int kOpeningDealTicks = 5;
constexpr int kRestDealTicks = 3;
constexpr qint64 kBiddingHoldMs = 1100;
constexpr qint64 kFullTrickMs = 1300;
constexpr qint64 kCollectMs = TableTimings::kTrickCollectMs;
constexpr qint64 kAfterTrickOrResultMs = 320;
constexpr qint64 kRoundResultHoldMs = 3000;
constexpr qint64 kAfterCardMs = 450;
constexpr qint64 kCardSoundMs = TableTimings::kCardFlightMs;  // the card lands
// A round is about fifty snapshots, and a server may send one whole at once. More than two
// rounds waiting for their animations: the table has fallen behind for good (a flood, a stalled
// window) and jumps to the newest.
constexpr std::size_t kMaxWaitingSnapshots = 128;

bool isBidding(const GameEvent* snapshot) {
    return snapshot && snapshot->phase == u"bidding";
}

bool viewerPlays(const GameEvent* snapshot) {
    return snapshot && snapshot->phase == u"playing" && snapshot->yourTurn;
}

}  // namespace

OnlineGameController::OnlineGameController(std::unique_ptr<LiveTableClient> client,
                                           SoundCallback playSound,
                                           std::optional<QString> spectateTableId, QObject* parent)
    : TableGame(parent),
      _client(std::move(client)),
      _playSound(std::move(playSound)),
      _spectateTableId(std::move(spectateTableId)) {
    connect(_client.get(), &LiveTableClient::eventReceived, this, &OnlineGameController::_onEvent);
    connect(_client.get(), &LiveTableClient::statusChanged, this, [this](ConnStatus status) {
        _reconnecting = status == ConnStatus::reconnecting;
        // A play that never went out is lost with its connection. One that went out may have
        // been applied: it stays on its way until the server's state says where the card is.
        if (_playSent && !_client->written(_playCommand)) _playSent.reset();
        _notify();
    });
    if (_spectateTableId) {
        _client->spectate(*_spectateTableId);
        // The server forgets a spectator with its connection: ask again on every reopening.
        _client->setOnOpen([this] { _client->spectate(*_spectateTableId); });
    }
}

OnlineGameController::~OnlineGameController() {
    dispose();
}

void OnlineGameController::_notify() {
    if (!_disposed) Q_EMIT changed();
}

void OnlineGameController::_sfx(GameSound sound) {
    if (!_disposed && _playSound) _playSound(sound);
}

void OnlineGameController::_sfxDelayed(qint64 ms, GameSound sound) {
    std::erase_if(_soundTimers, [](const TimerHandle& timer) { return !timer.active(); });
    _soundTimers.push_back(Scheduler::instance().after(ms, [this, sound] { _sfx(sound); }));
}

// ---------------------------------------------------------------------------------------------
// Intake

void OnlineGameController::_onEvent(const TableEvent& event) {
    if (_disposed) return;
    std::visit([this](const auto& kind) { _on(kind); }, event);
}

void OnlineGameController::_on(const GameEvent& event) {
    if (std::exchange(_playSent, std::nullopt)) _notify();
    // A snapshot the table cannot draw (an unknown code, a hand of 33 cards, a seat 7) would
    // stall or break the table; it is dropped here, before it can hold up the ones behind it.
    if (const char* fault = snapshotFault(event)) {
        qCDebug(lcOnlineGame) << "snapshot dropped:" << fault;
        return;
    }
    _fatalError.reset();
    _newestMatchOver = event.matchOver;
    if (event.watchers) _watchers = *event.watchers;
    _queue.push_back(event);
    if (_queue.size() > kMaxWaitingSnapshots) _skipToNewest();
    _drain();
}

// Shows the newest waiting snapshot at once, without the animations of those before it, as
// after a reconnection; what comes next is paced again.
void OnlineGameController::_skipToNewest() {
    qCDebug(lcOnlineGame) << "the table fell behind: skipping" << _queue.size() - 1 << "snapshots";
    const bool turnStarts =
        viewerPlays(&_queue.back()) && !viewerPlays(_snapshot ? &*_snapshot : nullptr);
    _abandonApply();
    _snapshot = std::move(_queue.back());
    _queue.clear();
    _collectWinner.reset();
    _dealing = _dealingRest = _biddingHold = false;
    _seatBids = {};
    if (turnStarts) ++_turnToken;
    _notify();
}

void OnlineGameController::_on(const LobbyEvent& event) {
    _resetTable();
    _rating.reset();
    _lobby = event;
    _notify();
}

void OnlineGameController::_on(const RatingEvent& event) {
    _rating = event;
    _notify();
}

void OnlineGameController::_on(const WatchersEvent& event) {
    _watchers = event.count;
    _notify();
}

void OnlineGameController::_on(const InviteEvent& event) {
    _pendingInvite = event;
    _notify();
}

void OnlineGameController::_on(const InviteSentEvent&) {
    _notify();
}

void OnlineGameController::_on(const InviteRewardEvent&) {
    _showNotice(QStringLiteral("inviteReward"));
}

// Back to what a lobby shows: no table, nothing waiting, and the snapshot being paced, if any,
// abandoned so that an old table never comes back over the lobby.
void OnlineGameController::_resetTable() {
    _abandonApply();
    _snapshot.reset();
    _fatalError.reset();
    _queue.clear();
    _newestMatchOver = false;
    _collectWinner.reset();
    _dealing = _dealingRest = _biddingHold = false;
    _playSent.reset();
    _seatBids = {};
}

// ---------------------------------------------------------------------------------------------
// Pacing

// Applies the queued snapshots one after another. Each apply lays out its beats (waits and
// steps); the next snapshot starts only when the last beat of the previous one has run.
void OnlineGameController::_drain() {
    if (_draining) return;
    _draining = true;
    const int epoch = _applyEpoch;
    while (!_disposed && epoch == _applyEpoch) {
        if (_beats.empty()) {
            if (_queue.empty()) break;
            const GameEvent next = std::move(_queue.front());
            _queue.pop_front();
            _apply(next);
            continue;
        }
        Beat& beat = _beats.front();
        if (beat.waitMs > 0) {
            const qint64 ms = std::exchange(beat.waitMs, 0);
            _beatTimer = Scheduler::instance().after(ms, [this] {
                _draining = false;
                _drain();
            });
            return;
        }
        // Moved out first: a listener of a step may reset the table and clear the beats.
        const std::function<void()> step = std::move(beat.run);
        _beats.pop_front();
        if (step) step();
    }
    if (epoch == _applyEpoch) _draining = false;
}

void OnlineGameController::_abandonApply() {
    ++_applyEpoch;
    _beats.clear();
    _beatTimer.cancel();
    _draining = false;
}

void OnlineGameController::_apply(const GameEvent& nextEvent) {
    const std::optional<GameEvent> prevEvent = _snapshot;
    const GameEvent* prev = prevEvent ? &*prevEvent : nullptr;
    const GameEvent& next = nextEvent;

    const bool newDeal =
        next.phase == u"bidding" && (!prev || prev->roundResult || prev->phase == u"done");
    const bool restDeal = prev && prev->phase == u"bidding" && next.phase == u"playing" &&
                          next.myHand.size() > prev->myHand.size();
    const bool biddingEnded = isBidding(prev) && next.phase != u"bidding";
    const bool trickDone = prev && prev->trick.size() == 4 && next.trick.size() < 4;
    const bool roundOver = prev && !prev->roundResult && next.roundResult;
    const bool cardAdded = prev && next.trick.size() > prev->trick.size();

    if (newDeal) _seatBids = {};
    if (isBidding(prev) && isBidding(&next) &&
        (prev->turn != next.turn || prev->bid != next.bid || prev->akwins != next.akwins))
        _recordBidBubble(*prev, next);
    if (cardAdded) _sfxDelayed(kCardSoundMs, GameSound::cardPlay);
    if ((!prev || !prev->foujaClaimBy) && next.foujaClaimBy) _sfx(GameSound::fouja);
    if (viewerPlays(&next) && !viewerPlays(prev)) ++_turnToken;

    // Everything from here on is a beat, so that a listener resetting the table in the middle
    // leaves nothing of this snapshot behind.
    if (newDeal) {
        _beats.push_back({0, [this, next] {
                              _snapshot = next;
                              _collectWinner.reset();
                              _dealingRest = false;
                              _dealing = true;
                              _notify();
                          }});
        _addDealTicks(kOpeningDealTicks);
        _beats.push_back({0, [this] {
                              _dealing = false;
                              _notify();
                          }});
        return;
    }

    if (biddingEnded) {
        const bool bubbleShown = std::any_of(_seatBids.begin(), _seatBids.end(),
                                             [](const auto& bid) { return bid.has_value(); });
        if (bubbleShown) {
            _beats.push_back({0, [this] {
                                  _biddingHold = true;
                                  _notify();
                              }});
            _beats.push_back({kBiddingHoldMs, [this] {
                                  _biddingHold = false;
                                  _seatBids = {};
                                  _notify();
                              }});
        } else {
            _seatBids = {};
        }
    }
    if (trickDone) {
        if (const std::optional<Bid> contract = contractOf(*prev)) {
            _beats.push_back(
                {kFullTrickMs, [this, prevEvent, contract] { _collect(*prevEvent, *contract); }});
            _beats.push_back({kCollectMs, [this] { _collectWinner.reset(); }});
        }
    }
    _beats.push_back({0, [this, next] { _snapshot = next; }});
    if (restDeal) {
        _beats.push_back({0, [this] {
                              _dealingRest = true;
                              _dealing = true;
                              _notify();
                          }});
        _addDealTicks(kRestDealTicks);
        _beats.push_back({0, [this] { _dealing = _dealingRest = false; }});
    }
    _beats.push_back({0, [this] { _notify(); }});
    if (roundOver) {
        const GameSound sound = next.matchOver ? GameSound::win : GameSound::roundEnd;
        _beats.push_back({0, [this, sound] { _sfx(sound); }});
    }
    if (trickDone || roundOver) _beats.push_back({kAfterTrickOrResultMs, {}});
    if (roundOver && !next.matchOver) _beats.push_back({kRoundResultHoldMs, {}});
    if (cardAdded && !restDeal) _beats.push_back({kAfterCardMs, {}});
}

// The deal sound at each of `ticks` equal steps, then one more step: (ticks + 1) steps over one
// second. Step ends are rounded to whole milliseconds so the total stays one second.
void OnlineGameController::_addDealTicks(int ticks) {
    const qint64 stepUs = kDealUs / (ticks + 1);
    const auto endMs = [stepUs](int step) { return (step * stepUs + 500) / 1000; };
    for (int step = 1; step <= ticks; ++step)
        _beats.push_back({endMs(step) - endMs(step - 1), [this] { _sfx(GameSound::deal); }});
    _beats.push_back({endMs(ticks + 1) - endMs(ticks), {}});
}

void OnlineGameController::_collect(const GameEvent& prev, Bid contract) {
    Trick trick;
    for (const TrickCard& played : prev.trick)
        trick.push_back({*cardOfCode(played.card), played.seat});
    _collectWinner = _view(trickWinner(trick, contract));
    _sfx(GameSound::cardCollect);
    _notify();
}

// The bubble of the seat that had the turn: akwins, a new contract of its own, or a pass.
void OnlineGameController::_recordBidBubble(const GameEvent& prev, const GameEvent& next) {
    const std::optional<Bid> before = contractOf(prev);
    const std::optional<Bid> after = contractOf(next);
    SeatBid bubble;
    if (next.akwins && !prev.akwins)
        // Without a suit contract the doubled value is that of sans and tout.
        bubble = seatBidOf(BidAction::akwins(), before.value_or(Bid::sans()));
    else if (next.bidderSeat == prev.turn && after && prev.bid != next.bid)
        bubble = seatBidOf(BidAction::make(*after), before);
    else
        bubble = seatBidOf(BidAction::pass(), before);
    _seatBids[_view(prev.turn)] = bubble;
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void OnlineGameController::newMatch() {
    _resetTable();
    _lobby.reset();
    _flightTimer.cancel();
    _giftQueue.clear();
    _currentFlight.reset();
    _turnToken = 0;
    _notify();
}

void OnlineGameController::dispose() {
    if (_disposed) return;
    _disposed = true;
    _abandonApply();
    _queue.clear();
    _soundTimers.clear();
    for (auto& timers : _bubbleTimers)
        for (TimerHandle& timer : timers) timer.cancel();
    _standsTimer.cancel();
    _flightTimer.cancel();
    _giftQueue.clear();
    _noticeTimer.cancel();
    disconnect(_client.get(), nullptr, this, nullptr);
    _client->setOnOpen({});
    _client->dispose();
}

}  // namespace vorlen
