// The view records of an online table, built from the shown snapshot and the lobby.

#include <QRandomGenerator>

#include <algorithm>
#include <limits>

#include "app/game/ai_identity.h"
#include "app/game/ai_strategy.h"
#include "app/game/bid_texts.h"
#include "app/game/online/online_game_controller.h"
#include "app/game/online/online_snapshot.h"
#include "app/game/table_timings.h"
#include "app/l10n/app_localizations.h"

namespace vorlen {
namespace {

// The turn timer's length as a chrono duration for the table view.
constexpr std::chrono::milliseconds kTurnDuration{TableTimings::kTurnMs};

QString genericPlayerName() {
    return tr2(u"Joueur", u"لاعب");
}

// Fills seats that no snapshot or lobby entry names.
SeatPlayer placeholderPlayer() {
    SeatPlayer player;
    player.displayName = genericPlayerName();
    player.emoji = QStringLiteral("🙂");
    return player;
}

// A null pointer when the player has no rank.
std::shared_ptr<const PlayerRankView> rankOf(const std::optional<PlayerRankView>& rank) {
    return rank ? std::make_shared<const PlayerRankView>(*rank) : nullptr;
}

// Legal entries of an unknown kind or with an unreadable code are left out, so this list can be
// shorter than legalBids. placeBid still indexes the server's own list.
std::vector<BidAction> legalActionsOf(const GameEvent& snapshot) {
    std::vector<BidAction> legal;
    for (const LegalBid& entry : snapshot.legalBids) {
        if (entry.kind == u"pass") legal.push_back(BidAction::pass());
        if (entry.kind == u"akwins") legal.push_back(BidAction::akwins());
        if (entry.kind == u"bid" && entry.bid && entry.bid->size() == 1)
            if (const auto bid = bidFromCode(entry.bid->toStdString()))
                legal.push_back(BidAction::make(*bid));
    }
    return legal;
}

}  // namespace

int OnlineGameController::_viewerSeat() const {
    // The order is the snapshot's own seat, then a spectator (-1) as seat 0, then the lobby's
    // seat, then 0. Another negative, such as -2, falls through to the lobby.
    if (_snapshot && _snapshot->seat >= 0) return _snapshot->seat;
    if (_snapshot && _snapshot->seat == -1) return 0;  // a spectator sees absolute seats
    if (_lobby && _lobby->you) return *_lobby->you;
    return 0;
}

bool OnlineGameController::_spectating() const {
    // A table id given at construction, or a snapshot with seat -1, counts as spectating.
    return _spectateTableId || (_snapshot && _snapshot->seat == -1);
}

QString OnlineGameController::_lobbyAiLevel(int absoluteSeat) const {
    // An empty string when there is no lobby or the seat is not listed.
    if (!_lobby) return {};
    for (const LobbySeat& seat : _lobby->seats)
        if (seat.seat == absoluteSeat) return seat.aiLevel.value_or(QString());
    return {};
}

std::optional<TableView> OnlineGameController::tableView() const {
    if (!_snapshot) return std::nullopt;
    const GameEvent& s = *_snapshot;
    const std::optional<Bid> contract = contractOf(s);
    const bool playing = s.phase == u"playing";
    // The hand is sorted by trump only while playing or done with a contract; bidding and dealing
    // sort it with no trump.
    const bool underContract = (playing || s.phase == u"done") && contract;
    // The viewer's turn is hidden while the deal animation runs.
    const bool yourTurn = s.yourTurn && playing && !_dealing;

    TableView view;
    const std::vector<Card> hand = cardsOfCodes(s.myHand);
    const CardList sorted = sortedForDisplay(hand, underContract ? *contract : Bid::sans());
    view.myHand.assign(sorted.begin(), sorted.end());
    // At most four counts are read, each moved to its view seat. Example: with the viewer at seat
    // 2, absolute seat 0 lands at view seat (0 - 2) & 3 = 2.
    for (int seat = 0; seat < std::min(qsizetype{4}, s.handCounts.size()); ++seat)
        view.handCounts[_view(seat)] = s.handCounts[seat];
    view.usScore = s.usScore;
    view.themScore = s.themScore;
    view.bid = contract;
    if (s.bidderSeat) view.bidderSeat = _view(*s.bidderSeat);
    view.akwins = s.akwins;
    view.dealerSeat = _view(s.dealerSeat);
    // The seat bids, trick winner and turn token come from the pacing state, not from the
    // snapshot.
    view.seatBids = _seatBids;
    view.turn = _view(s.turn);
    for (const TrickCard& played : s.trick)
        if (const auto card = cardOfCode(played.card))
            view.trick.push_back({*card, _view(played.seat)});
    view.trickWinner = _collectWinner;
    for (const Card card : cardsOfCodes(s.legalCards)) view.legalCards.insert(card);
    view.yourTurn = yourTurn;
    // The deal animation overrides the server's phase, and any phase not named here shows as
    // playing.
    if (_dealing)
        view.phase = GamePhase::dealing;
    else if (s.phase == u"bidding")
        view.phase = GamePhase::bidding;
    else if (s.phase == u"done")
        view.phase = GamePhase::done;
    else
        view.phase = GamePhase::playing;
    view.dealingRest = _dealingRest;
    // Accusing is offered only while no claim is open and no deal animation runs.
    view.canAccuseFouja = s.canAccuseFouja && !s.foujaClaimBy && !_dealing;
    // Both sides are absolute seats. The check on seat >= 0 keeps a spectator's -1 from matching.
    view.myFoujaClaim = s.seat >= 0 && s.foujaClaimBy == s.seat;
    if (s.foujaClaimBy) view.foujaClaimBy = _view(*s.foujaClaimBy);
    if (s.revealedHands) {
        auto& revealed = view.revealedHands.emplace();
        for (int seat = 0; seat < std::min(qsizetype{4}, s.revealedHands->size()); ++seat)
            revealed[_view(seat)] = cardsOfCodes((*s.revealedHands)[seat]);
    }
    // The countdown runs only on the viewer's own turn in play while no claim is open.
    if (s.yourTurn && playing && !s.foujaClaimBy) view.turnDuration = kTurnDuration;
    view.turnToken = _turnToken;
    return view;
}

std::optional<BidBarView> OnlineGameController::bidBar() const {
    // The bar is hidden while bids are held back, outside bidding, or when it is not the viewer's
    // turn.
    if (_biddingHold || !_snapshot || _snapshot->phase != u"bidding" || !_snapshot->yourTurn)
        return std::nullopt;
    return bidBarOf(legalActionsOf(*_snapshot));
}

std::optional<RoundResult> OnlineGameController::roundResult() const {
    if (!_snapshot || !_snapshot->roundResult) return std::nullopt;
    const GameEvent& s = *_snapshot;
    RoundResult result;
    result.us = s.roundResult->us;
    result.them = s.roundResult->them;
    // Summed wide: the two numbers come from the server and may be anything.
    result.value = static_cast<int>(std::clamp<qint64>(qint64{result.us} + result.them,
                                                       std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
    result.reason = s.roundResult->reason.toStdString();
    result.usTotal = s.usScore;
    result.themTotal = s.themScore;
    if (s.matchOver) {
        // The server names the winner from the viewer's side; without a word, the totals decide.
        const int team = s.matchWinner.value_or(s.usScore < s.themScore ? 1 : 0);
        result.matchWinner = team == 0 ? MatchWinner::team0 : MatchWinner::team1;
    }
    return result;
}

std::optional<MatchSummaryView> OnlineGameController::matchSummary() const {
    if (!_snapshot || !_snapshot->insights) return std::nullopt;
    const std::array<SeatPlayer, 4> players = seatPlayers();
    MatchSummaryView summary{*_snapshot->insights, {}, _viewerSeat()};
    // The names are listed by absolute seat, each read from its view position.
    for (int seat = 0; seat < 4; ++seat) summary.names.push_back(players[_view(seat)].displayName);
    return summary;
}

std::array<SeatPlayer, 4> OnlineGameController::seatPlayers() const {
    std::array<SeatPlayer, 4> players;
    // Every seat starts as the placeholder, so a seat that no entry names keeps it.
    players.fill(placeholderPlayer());
    // Whenever the snapshot names any player, the lobby is ignored.
    if (_snapshot && !_snapshot->players.isEmpty()) {
        for (const SeatIdentity& identity : _snapshot->players) {
            SeatPlayer& player = players[_view(identity.seat)];
            // A seat with no player id becomes a computer player even without the ai flag, and the
            // whole record is replaced.
            if (identity.ai || identity.playerId.isEmpty()) {
                player = onlineComputerPlayer(identity.seat, _lobbyAiLevel(identity.seat));
                continue;
            }
            player.displayName = identity.name.isEmpty() ? genericPlayerName() : identity.name;
            player.vip = identity.vip;
            player.connected = identity.connected;
            player.avatarUrl = identity.avatar;
            player.playerId = identity.playerId;
            player.rank = rankOf(identity.rank);
        }
    } else if (_lobby) {
        // Before any snapshot names players, the lobby's seats fill the table; no player id is set
        // from here.
        for (const LobbySeat& seat : _lobby->seats) {
            SeatPlayer& player = players[_view(seat.seat)];
            if (seat.ai) {
                player = onlineComputerPlayer(seat.seat, seat.aiLevel.value_or(QString()));
                continue;
            }
            const QString name = seat.name.value_or(QString());
            player.displayName = name.isEmpty() ? genericPlayerName() : name;
            player.vip = seat.vip;
            player.connected = seat.connected;
            player.avatarUrl = seat.avatar;
            player.rank = rankOf(seat.rank);
        }
    }
    return players;
}

std::array<std::optional<QString>, 4> OnlineGameController::seatPlayerIds() const {
    std::array<std::optional<QString>, 4> ids;
    // Same source rule as seatPlayers, so ids line up with the names shown.
    if (_snapshot && !_snapshot->players.isEmpty()) {
        for (const SeatIdentity& identity : _snapshot->players)
            if (!identity.ai && !identity.playerId.isEmpty())
                ids[_view(identity.seat)] = identity.playerId;
    } else if (_lobby) {
        for (const LobbySeat& seat : _lobby->seats)
            if (!seat.ai) ids[_view(seat.seat)] = seat.playerId;
    }
    return ids;
}

std::vector<SeatPlayer> OnlineGameController::seatPlayersByView() const {
    const std::array<SeatPlayer, 4> players = seatPlayers();
    // The same records, in view-seat order, as a vector.
    return {players.begin(), players.end()};
}

TableAllowed OnlineGameController::allowed() const {
    // A spectator watches the game but may still react, chat and send gifts.
    const bool seated = !_spectating();
    // The first three fields follow seating; the last four are granted to seated players and
    // spectators alike.
    return {seated, seated, seated, true, true, true, true};
}

QString OnlineGameController::seatNameAt(int viewSeat) const {
    // Checked before indexing the four-seat array; kGiftToWholeTable gets the generic name too.
    if (viewSeat < 0 || viewSeat > 3) return genericPlayerName();
    return seatPlayers()[viewSeat].displayName;
}

}  // namespace vorlen
