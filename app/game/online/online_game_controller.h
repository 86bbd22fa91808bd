#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/scheduler.h"
#include "app/game/gift_visuals.h"
#include "app/game/views/bid_bar_view.h"
#include "app/game/views/match_summary_view.h"
#include "app/game/views/round_result.h"
#include "app/game/views/seat_bid.h"
#include "app/game/views/seat_player.h"
#include "app/game/views/table_game.h"
#include "app/game/views/table_view.h"
#include "app/net/live/live_table_client.h"
#include "app/net/live/table_event.h"
#include "app/sfx/game_sound.h"
#include "bid.h"
#include "card.h"

namespace vorlen {

// The seat a gift is sent to when it goes to the whole table; also its value on the wire.
inline constexpr int kGiftToWholeTable = -1;

// One line of the table's chat.
struct ChatLogEntry {
    int seat = 0;  // view seat of the speaker
    QString text;
    bool mine = false;
    std::optional<QString> playerId;  // for reports; absent for computer players

    friend bool operator==(const ChatLogEntry&, const ChatLogEntry&) = default;
};

// One server table for the online page. The server deals, checks and scores; this controller
// turns its stream of snapshots into the table's view records, seen from the viewer's seat, and
// paces them: snapshots are applied one at a time in arrival order, each held back on the
// project Scheduler long enough for the table to animate deals, bid bubbles, tricks and round
// results. Chat, reactions, gifts, notices and lobby changes are handled at once, also while
// snapshots wait. Owns its socket client. Observable through changed(); nothing after dispose().
class OnlineGameController final : public TableGame {
    Q_OBJECT

public:
    using SoundCallback = std::function<void(GameSound)>;

    // With a table id the controller watches that table as a spectator.
    OnlineGameController(std::unique_ptr<LiveTableClient> client, SoundCallback playSound,
                         std::optional<QString> spectateTableId = std::nullopt,
                         QObject* parent = nullptr);
    ~OnlineGameController() override;

    // State the online page reads.
    const std::optional<GameEvent>& snapshot() const { return _snapshot; }
    const std::optional<LobbyEvent>& lobby() const { return _lobby; }
    const std::optional<QString>& fatalError() const { return _fatalError; }
    const std::optional<QString>& notice() const { return _notice; }
    const std::optional<RatingEvent>& rating() const { return _rating; }
    bool reconnecting() const { return _reconnecting; }
    int watchers() const { return _watchers; }
    const std::optional<GiftFlight>& currentFlight() const { return _currentFlight; }
    const std::optional<SpectatorGiftEvent>& standsGift() const { return _standsGift; }
    const std::optional<InviteEvent>& pendingInvite() const { return _pendingInvite; }
    const std::optional<QString>& spectateTableId() const { return _spectateTableId; }
    // The card played and not yet answered: until then taps on the hand send nothing.
    const std::optional<Card>& pendingPlay() const { return _playSent; }

    // The table's records, built anew on every call.
    std::optional<TableView> tableView() const;
    std::optional<BidBarView> bidBar() const override;
    std::optional<RoundResult> roundResult() const;
    std::optional<MatchSummaryView> matchSummary() const override;
    std::array<SeatPlayer, 4> seatPlayers() const;
    std::array<std::optional<QString>, 4> seatPlayerIds() const;
    // The display name at a view seat; the generic player name for any other value.
    QString seatNameAt(int viewSeat) const;
    // Bubbles over the seats by view seat: reaction emoji, chat text, gift id.
    const std::array<std::optional<QString>, 4>& reactions() const { return _bubbles[kReaction]; }
    const std::array<std::optional<QString>, 4>& chats() const { return _bubbles[kChat]; }
    const std::array<std::optional<QString>, 4>& gifts() const { return _bubbles[kGift]; }
    const std::vector<ChatLogEntry>& chatLog() const { return _chatLog; }
    std::optional<QString> standsGiftLabel() const;

    // The table contract.
    std::optional<TableView> table() const override { return tableView(); }
    std::optional<RoundResult> shownResult() const override { return roundResult(); }
    std::vector<SeatPlayer> seatPlayersByView() const override;
    TableAllowed allowed() const override;

    // Commands; each returns at once, the server's answer arrives as events. Seats are view seats.
    void playCard(Card card) override;
    void placeBid(BidAction action) override;
    void accuseFouja(int viewSeat) override;
    void startFoujaClaim() override;
    void cancelFoujaClaim() override;
    void chat(const QString& phraseId);
    void chatText(const QString& text);
    void react(const QString& emoji);
    void sendGift(int viewSeat, const QString& giftId);  // kGiftToWholeTable: everybody
    void start();
    void quickMatch();
    void createPrivate();
    void joinByCode(const QString& code, std::optional<int> seat = std::nullopt);
    void inviteToSeat(const QString& playerId, int viewSeat);
    void acceptInvite();
    void dismissInvite();
    void dismissNotice();
    void stopSpectating();

    // Back to the online menu, locally: nothing is sent.
    void newMatch() override;
    // Final: timers stop, the socket closes, nothing is notified or played any more.
    void dispose();

private:
    // One step of a snapshot's pacing: wait, then run.
    struct Beat {
        qint64 waitMs = 0;
        std::function<void()> run;
    };
    enum BubbleKind { kReaction, kChat, kGift, kBubbleKinds };

    // Intake, one handler per kind of event.
    void _onEvent(const TableEvent& event);
    void _on(const GameEvent& event);
    void _on(const LobbyEvent& event);
    void _on(const RatingEvent& event);
    void _on(const WatchersEvent& event);
    void _on(const InviteEvent& event);
    void _on(const InviteSentEvent& event);
    void _on(const InviteRewardEvent& event);
    void _on(const ServerError& event);
    void _on(const ChatEvent& event);
    void _on(const ReactionEvent& event);
    void _on(const GiftEvent& event);
    void _on(const SpectatorGiftEvent& event);
    void _on(const SpectateEndEvent& event);
    void _on(const UnknownEvent&) {}

    // Snapshot pacing.
    void _drain();
    void _apply(const GameEvent& next);
    void _addDealTicks(int cards);
    void _recordBidBubble(const GameEvent& prev, const GameEvent& next);
    void _collect(const GameEvent& prev, Bid contract);
    void _abandonApply();
    void _skipToNewest();
    void _resetTable();

    // Seats.
    int _viewerSeat() const;
    // Modulo four before the sum, so that no seat number from outside can overflow it.
    int _view(int absoluteSeat) const { return ((absoluteSeat & 3) - (_viewerSeat() & 3)) & 3; }
    int _absolute(int viewSeat) const { return ((viewSeat & 3) + (_viewerSeat() & 3)) & 3; }
    bool _spectating() const;
    QString _lobbyAiLevel(int absoluteSeat) const;

    // Chat, reactions, gifts and notices.
    void _showBubble(BubbleKind kind, int viewSeat, const QString& text);
    void _enqueueGift(std::optional<int> fromSeat, const QString& giftId, QString fromName,
                      int toSeat);
    void _startNextFlight();
    void _showNotice(const QString& code);
    void _setFatal(const QString& code);

    void _sfx(GameSound sound);
    void _sfxDelayed(qint64 ms, GameSound sound);
    void _notify();

    std::unique_ptr<LiveTableClient> _client;
    SoundCallback _playSound;
    std::optional<QString> _spectateTableId;
    bool _disposed = false;

    std::optional<GameEvent> _snapshot;
    std::optional<LobbyEvent> _lobby;
    std::optional<QString> _fatalError;
    std::optional<QString> _notice;
    std::optional<RatingEvent> _rating;
    bool _reconnecting = false;
    int _watchers = 0;
    std::optional<SpectatorGiftEvent> _standsGift;
    std::optional<InviteEvent> _pendingInvite;

    // Playback.
    std::deque<GameEvent> _queue;
    std::deque<Beat> _beats;  // what is left of the snapshot being applied
    TimerHandle _beatTimer;
    bool _draining = false;
    bool _newestMatchOver = false;  // of the newest snapshot received, shown or not yet
    int _applyEpoch = 0;            // moves on when an apply is abandoned
    bool _dealing = false;
    bool _dealingRest = false;
    std::optional<int> _collectWinner;
    std::array<std::optional<SeatBid>, 4> _seatBids;
    bool _biddingHold = false;
    int _turnToken = 0;
    std::optional<Card> _playSent;  // a card went out; the hand waits for the server's answer
    qint64 _playCommand = -1;       // its number on the table socket
    std::vector<TimerHandle> _soundTimers;

    // Bubbles, chat, gifts, notices.
    std::array<std::array<std::optional<QString>, 4>, kBubbleKinds> _bubbles;
    std::array<std::array<TimerHandle, 4>, kBubbleKinds> _bubbleTimers;
    std::vector<ChatLogEntry> _chatLog;
    std::deque<GiftFlight> _giftQueue;
    std::optional<GiftFlight> _currentFlight;
    int _flightSeq = 0;
    TimerHandle _flightTimer;
    TimerHandle _noticeTimer;
    TimerHandle _standsTimer;
};

}  // namespace vorlen
