#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <variant>

#include "app/l10n/app_localizations.h"
#include "app/net/json.h"
#include "app/net/player_rank_view.h"
#include "insights.h"

// The frames the back end sends on a table socket or the presence socket, one immutable record
// per kind. Seats are absolute seats; cards and contracts stay in their wire codes (read them
// with the engine's cardFromCode and bidFromCode).
namespace vorlen {

// One card on the table: who played it and its code.
struct TrickCard {
    int seat = 0;
    QString card = {};
    friend bool operator==(const TrickCard&, const TrickCard&) = default;
};

// A bidding action the viewer may take: kind "pass", "bid" or "akwins"; the contract code of
// a "bid".
struct LegalBid {
    QString kind = {};
    std::optional<QString> bid = std::nullopt;
    friend bool operator==(const LegalBid&, const LegalBid&) = default;
};

// A scored round from the viewer's side: points of each side and the server's outcome word.
struct RoundResultView {
    int us = 0;
    int them = 0;
    QString reason = {};
    std::optional<bool> proven = std::nullopt;
    friend bool operator==(const RoundResultView&, const RoundResultView&) = default;
};

// Who occupies a seat in a snapshot; connected unless the server says otherwise.
struct SeatIdentity {
    int seat = 0;
    QString playerId = {};
    QString name = {};
    QString avatar = {};
    bool vip = false;
    bool ai = false;
    bool connected = true;
    std::optional<PlayerRankView> rank = std::nullopt;
    friend bool operator==(const SeatIdentity&, const SeatIdentity&) = default;
};

// A seat of a table that has not started; disconnected unless the server says otherwise.
struct LobbySeat {
    int seat = 0;
    bool ai = false;
    std::optional<QString> playerId = std::nullopt;
    std::optional<QString> name = std::nullopt;
    QString avatar = {};
    bool connected = false;
    bool vip = false;
    std::optional<QString> aiLevel = std::nullopt;  // the computer player's level word
    std::optional<PlayerRankView> rank = std::nullopt;
    friend bool operator==(const LobbySeat&, const LobbySeat&) = default;
};

// One complete table snapshot as the viewer may see it.
struct GameEvent {
    QString phase = {};  // "bidding", "playing" or "done"
    int seat = 0;        // the viewer's seat; negative without one, -1 for a spectator
    QList<QString> myHand = {};
    QList<int> handCounts = {};  // by absolute seat
    int usScore = 0;
    int themScore = 0;
    int dealerSeat = 0;
    std::optional<QString> bid = std::nullopt;  // contract code
    std::optional<int> bidderSeat = std::nullopt;
    bool akwins = false;
    int turn = 0;
    QList<TrickCard> trick = {};  // in the order played
    bool yourTurn = false;
    QList<QString> legalCards = {};
    QList<LegalBid> legalBids = {};  // the bid command sends a position in this list
    std::optional<RoundResultView> roundResult = std::nullopt;
    bool matchOver = false;
    std::optional<int> matchWinner = std::nullopt;  // 0 the viewer's side, 1 the other
    bool canAccuseFouja = false;
    std::optional<int> foujaClaimBy = std::nullopt;
    std::optional<int> watchers = std::nullopt;
    std::optional<QList<QList<QString>>> revealedHands = std::nullopt;  // by absolute seat
    QList<SeatIdentity> players = {};
    std::optional<MatchInsights> insights = std::nullopt;
    friend bool operator==(const GameEvent&, const GameEvent&) = default;
};

// A table waiting for players: a private table has a code, a quick-match lobby none.
struct LobbyEvent {
    std::optional<QString> code = std::nullopt;
    QList<LobbySeat> seats = {};
    std::optional<int> you = std::nullopt;
    bool searching = false;
    bool vipRoom = false;
    friend bool operator==(const LobbyEvent&, const LobbyEvent&) = default;
};

// The viewer's new rating after a match.
struct RatingEvent {
    int rating = 0;
    int delta = 0;
    std::optional<PlayerRankView> rank = std::nullopt;
    friend bool operator==(const RatingEvent&, const RatingEvent&) = default;
};

// An emoji reaction from a seat.
struct ReactionEvent {
    int seat = 0;
    QString emoji = {};
    friend bool operator==(const ReactionEvent&, const ReactionEvent&) = default;
};

// A chat line from a seat: a quick-chat phrase id or free text, either may be absent.
struct ChatEvent {
    int seat = 0;
    std::optional<QString> phrase = std::nullopt;
    std::optional<QString> text = std::nullopt;
    friend bool operator==(const ChatEvent&, const ChatEvent&) = default;
};

// A gift between two seats.
struct GiftEvent {
    int from = 0;
    int to = 0;
    QString gift = {};
    friend bool operator==(const GiftEvent&, const GiftEvent&) = default;
};

// An invitation to a private table from a friend.
struct InviteEvent {
    QString displayName = {};
    QString avatarUrl = {};
    QString code = {};
    int seat = 0;
    friend bool operator==(const InviteEvent&, const InviteEvent&) = default;
};

// The back end delivered the viewer's invitation.
struct InviteSentEvent {
    QString playerId = {};
    int seat = 0;
    friend bool operator==(const InviteSentEvent&, const InviteSentEvent&) = default;
};

// An invited friend joined: the viewer earned a reward.
struct InviteRewardEvent {
    friend bool operator==(const InviteRewardEvent&, const InviteRewardEvent&) = default;
};

// How many spectators watch the table.
struct WatchersEvent {
    int count = 0;
    friend bool operator==(const WatchersEvent&, const WatchersEvent&) = default;
};

// A spectator sent a gift to a seat.
struct SpectatorGiftEvent {
    QString name = {};
    int to = 0;
    QString gift = {};
    friend bool operator==(const SpectatorGiftEvent&, const SpectatorGiftEvent&) = default;
};

// The watched table has ended.
struct SpectateEndEvent {
    friend bool operator==(const SpectateEndEvent&, const SpectateEndEvent&) = default;
};

// The back end refused something: its error code word.
struct ServerError {
    QString error = {};
    friend bool operator==(const ServerError&, const ServerError&) = default;
};

// A frame of a kind this client does not know; ignored by its owners.
struct UnknownEvent {
    friend bool operator==(const UnknownEvent&, const UnknownEvent&) = default;
};

// Every incoming frame is one of these; tell them apart with std::get_if or std::visit.
using TableEvent =
    std::variant<GameEvent, LobbyEvent, RatingEvent, ReactionEvent, ChatEvent, GiftEvent,
                 InviteEvent, InviteSentEvent, InviteRewardEvent, WatchersEvent, SpectatorGiftEvent,
                 SpectateEndEvent, ServerError, UnknownEvent>;

// Reads one frame object by the strict rules of table events: a whole number must be written
// as one, every key has its stated type, one bad key or list element makes the whole frame
// unreadable (decode::DecodeError). A frame of an unknown kind is an UnknownEvent, not an error.
// An invitation's fallback name is in `language`: a frame read off the UI thread is read in the
// language of the moment it arrived.
TableEvent parseTableEvent(const Json& object,
                           const AppLocalizations& language = AppText::current());

}  // namespace vorlen
