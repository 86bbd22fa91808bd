/*
 * Runs one game table on the server: its four seats, the current round, the match totals and the
 * timers that act for computer seats and idle players. Player actions come in through bid, play,
 * claim, cancelClaim and accuse, which return an error code or nullopt. Each accepted action calls
 * announce so onChange can push the new state, and scheduleTurn rearms the one turn timer. A round
 * goes deal, bidding, playing, finishTrick, finishRound; finishRound adds the points, decides the
 * match or schedules the next deal. snapshot, lobby and live render the state as JSON for a seated
 * player or spectator, the waiting room and a watch list.
 */
#include "tools/fake_backend/server/server_table.h"

#include "app/game/ai_strategy.h"
#include "app/game/match_winner.h"
#include "scoring.h"
#include "tools/fake_backend/server/http_api.h"
#include "tools/fake_backend/server/json_text.h"

namespace vorlen::server {
namespace {

// The chance, per computer play, that aiPlay may revoke; it is passed only for computer seats.
constexpr double kComputerFoujaChance = 0.06;
// The draw from _rng is compared against this when a computer opponent could catch a shown revoke.
constexpr double kComputerAccusationChance = 0.5;

Json cardsJson(const CardList& cards) {
    Json out = Json::array();
    for (const Card card : cards) out.push_back(card.code());
    return out;
}

}  // namespace

// The seed starts the table's _rng, which drives every deal and every random computer choice.
ServerTable::ServerTable(QString id, QString code, bool quick, TableOptions options,
                         std::uint32_t seed)
    : _id(std::move(id)), _code(std::move(code)), _quick(quick), _options(options), _rng(seed) {}

// An empty id never matches, so computer seats, which have no player id, are never found by id.
std::optional<int> ServerTable::seatOf(const QString& playerId) const {
    for (int seat = 0; seat < 4; ++seat)
        if (!playerId.isEmpty() && _seats[seat].playerId == playerId) return seat;
    return std::nullopt;
}

// A seat is free only when it has neither a computer nor a player.
std::optional<int> ServerTable::freeSeat() const {
    for (int seat = 0; seat < 4; ++seat)
        if (!_seats[seat].ai && _seats[seat].playerId.isEmpty()) return seat;
    return std::nullopt;
}

// Does nothing once started. Otherwise every seat without a player becomes a connected computer
// seat before the first deal.
void ServerTable::start() {
    if (started()) return;
    for (Seat& seat : _seats)
        if (seat.playerId.isEmpty()) seat = {QString(), true, true};
    deal();
}

void ServerTable::deal() {
    // A new Round from the current dealer and _rng; the outcome, the revealed hands and any claim
    // from the last round are cleared with it.
    _round.emplace(_dealer, _rng);
    _stage = Stage::bidding;
    _outcome.reset();
    _revealHands = false;
    _claimBy.reset();
    announce();
    scheduleTurn();
}

void ServerTable::announce() {
    if (onChange) onChange();
}

// The seat in turn gets the computer's decision after a pause: at once for a computer seat's
// thinking time, after the turn limit for a player who waits.
void ServerTable::scheduleTurn() {
    // Cancelling first keeps at most one pending turn action, whatever called this.
    _turnTimer.cancel();
    // No timer while a claim is pending, because claim sets its own lapse timer on _turnTimer.
    if (!_round || _stage == Stage::done || _claimBy) return;
    const bool computer = _seats[_round->turn()].ai;
    // A computer seat acts after aiDelayMs; a player's seat gets turnLimitMs, after which the
    // computer decides for them.
    _turnTimer = Scheduler::instance().after(computer ? _options.aiDelayMs : _options.turnLimitMs,
                                             [this] { actForTurn(); });
}

void ServerTable::actForTurn() {
    if (!_round || _stage == Stage::done || _claimBy) return;
    const int seat = _round->turn();
    if (_stage == Stage::bidding) {
        const auto legal = _round->legalBids();
        // The computer's choice goes through bid by its position in legalBids, so it takes the
        // same checks as a player's bid.
        const BidAction action = aiBid(_round->bidding(), _round->hands()[seat]);
        const auto at = std::find(legal.begin(), legal.end(), action);
        bid(seat, static_cast<int>(at - legal.begin()));
        return;
    }
    // Only a computer seat revokes now and then; acting for a player never does.
    const AiPlayOptions options =
        _seats[seat].ai ? AiPlayOptions{&_rng, kComputerFoujaChance} : AiPlayOptions{};
    const Card card =
        aiPlay(seat, _round->hands()[seat], _round->trick(), _round->contract(), options);
    // Goes through play with the card's code, the same path and checks as a player's card.
    play(seat, card.code());
}

std::optional<QString> ServerTable::bid(int seat, int index) {
    if (!_round || _stage != Stage::bidding) return QStringLiteral("bid_notNow");
    if (_round->turn() != seat) return QStringLiteral("not_your_turn");
    const auto legal = _round->legalBids();
    // index selects from legalBids in the order Round returns them; an index outside that list is
    // refused before Round sees it.
    if (index < 0 || index >= static_cast<int>(legal.size())) return QStringLiteral("bid_invalid");
    _round->bid(legal[index]);
    announce();  // the bid itself, so every client sees who said what
    // When bidding ends, the rest of the cards are dealt and the tracker records the contract. A
    // second announce follows so clients see the final bid before the new hands.
    if (_round->bidding().finished) {
        _round->dealRest();
        _stage = Stage::playing;
        _tracker.roundStarted(_round->akwins(), _round->contract(), _round->bidder());
        announce();
    }
    scheduleTurn();
    return std::nullopt;
}

std::optional<QString> ServerTable::play(int seat, const std::string& cardCode) {
    if (!_round || _stage != Stage::playing) return QStringLiteral("play_notNow");
    if (_claimBy) return QStringLiteral("play_claimPending");
    if (_round->turn() != seat) return QStringLiteral("not_your_turn");
    const auto card = cardFromCode(cardCode);
    // Only membership in the hand is checked here; the card is handed to Round::play as it is.
    if (!card || !_round->hands()[seat].contains(*card)) return QStringLiteral("card_invalid");
    const Round::Played played = _round->play(*card);
    // Announced before afterPlay, so a fourth card is shown on the table before the trick is
    // collected.
    announce();
    afterPlay(played, seat);
    return std::nullopt;
}

void ServerTable::afterPlay(const Round::Played& played, int seat) {
    // A full trick is settled at once, and no accusation timer is set for it.
    if (_round->trickFull()) {
        finishTrick();
        return;
    }
    // A computer opponent after the revoker may catch a revoke once it is shown.
    const int next = (seat + 1) & 3;
    if (played.showsEarlierRevoke && _seats[next].ai && _rng.next() < kComputerAccusationChance) {
        _accusationTimer = Scheduler::instance().after(_options.aiDelayMs, [this, next, seat] {
            // Checked again when the timer fires, because the round may have ended or a claim may
            // be pending by then.
            if (_stage == Stage::playing && !_claimBy) accuse(next, seat);
        });
    }
    scheduleTurn();
}

// The full trick was shown with its four cards; the next snapshot has it collected.
void ServerTable::finishTrick() {
    // The trick is counted and given to the tracker before collectTrick clears it.
    const auto [winner, units] = _round->countTrick();
    _tracker.trickWon(_round->contract(), _round->trick(), units, winner);
    _round->collectTrick();
    if (!_round->finished()) {
        announce();
        scheduleTurn();
        return;
    }
    // The winner of the last trick gets 10 extra units in the tracker before the round is scored.
    _tracker.units[_round->lastTrickWinner()] += 10;
    finishRound(_round->score());
}

// Any seat may claim, whether or not it is in turn; the claim stops the turn timer so play waits
// for it.
std::optional<QString> ServerTable::claim(int seat) {
    if (!_round || _stage != Stage::playing) return QStringLiteral("fouja_notNow");
    if (_claimBy) return QStringLiteral("fouja_pending");
    _claimBy = seat;
    _turnTimer.cancel();
    // A claim left open would hold the table: it lapses after the turn limit.
    _turnTimer =
        Scheduler::instance().after(_options.turnLimitMs, [this, seat] { cancelClaim(seat); });
    announce();
    return std::nullopt;
}

std::optional<QString> ServerTable::cancelClaim(int seat) {
    // With no claim pending, _claimBy is empty and differs from every seat, so this also refuses.
    if (_claimBy != seat) return QStringLiteral("fouja_notYours");
    _claimBy.reset();
    announce();
    scheduleTurn();
    return std::nullopt;
}

std::optional<QString> ServerTable::accuse(int seat, int accused) {
    if (!_round || _stage != Stage::playing) return QStringLiteral("fouja_notNow");
    // The accused must be an opponent, with the other parity: seat 0 may accuse 1 or 3, never 2.
    if (accused < 0 || accused > 3 || (accused & 1) == (seat & 1))
        return QStringLiteral("fouja_badSeat");
    // While a claim is pending, only the claiming seat may accuse.
    if (_claimBy && _claimBy != seat) return QStringLiteral("fouja_pending");
    const RoundOutcome outcome = _round->accuse(seat, accused);
    if (*outcome.proven) {
        _tracker.rightAccusations[seat] += 1;
        _tracker.foujasCaught[accused] += 1;
    } else {
        _tracker.wrongAccusations[seat] += 1;
    }
    // Every hand is shown after an accusation, whichever way it went.
    _revealHands = true;
    _claimBy.reset();
    finishRound(outcome);
    return std::nullopt;
}

// The match's totals follow the offline rules: a second white round in a row, or a white
// akwins round, decides the match; otherwise the target of 100 and its tie-break.
void ServerTable::finishRound(const RoundOutcome& outcome) {
    // Both timers are cancelled so no turn or accusation fires into a finished round.
    _turnTimer.cancel();
    _accusationTimer.cancel();
    _stage = Stage::done;
    _outcome = outcome;
    _roundsPlayed += 1;
    _totals[0] += outcome.team0;
    _totals[1] += outcome.team1;
    std::optional<int> winner = winningTeam(matchWinnerOf(_totals[0], _totals[1]));
    if (outcome.white) {
        const int team = *outcome.white;
        _whiteStreak[team] += 1;
        _whiteStreak[1 - team] = 0;
        // E.g. team 1 plays white in two rounds in a row: its streak reaches 2 and it wins,
        // whatever the totals.
        if (_round->akwins() || _whiteStreak[team] > 1) winner = team;
    } else {
        // Any round that is not white resets both streaks.
        _whiteStreak = {};
    }
    // With a round limit, e.g. rounds = 5, the fifth round ends the match on the higher total; on
    // equal totals play goes on.
    if (!winner && _options.rounds > 0 && _roundsPlayed >= _options.rounds &&
        _totals[0] != _totals[1])
        winner = _totals[0] > _totals[1] ? 0 : 1;
    _tracker.roundEnded(outcome.reason, outcome.team0, outcome.team1);
    if (winner) {
        _matchOver = true;
        _winnerTeam = *winner;
    }
    announce();
    // onMatchOver runs after the final announce, and no next deal is scheduled.
    if (_matchOver) {
        if (onMatchOver) onMatchOver();
        return;
    }
    _nextRound = Scheduler::instance().after(_options.roundPauseMs, [this] {
        // The dealer moves one seat clockwise, e.g. from 3 to 0, before the next deal.
        _dealer = (_dealer + 1) & 3;
        deal();
    });
}

void ServerTable::setConnected(int seat, bool connected) {
    // An unchanged state is not announced again.
    if (_seats[seat].connected == connected) return;
    _seats[seat].connected = connected;
    announce();
}

Json ServerTable::insights() const {
    return _tracker.build(_winnerTeam).toJson();
}

Json ServerTable::playersJson(Accounts& accounts) const {
    Json players = Json::array();
    for (int seat = 0; seat < 4; ++seat) {
        const Seat& s = _seats[seat];
        const Account* account = accounts.byId(s.playerId);
        Json player{{"seat", seat},
                    {"playerId", str(s.playerId)},
                    {"name", account ? str(account->displayName) : std::string()},
                    {"avatar", account ? str(account->avatarUrl) : std::string()},
                    {"vip", account && account->vip(wallNowMs())},
                    {"ai", s.ai},
                    {"connected", s.ai || s.connected}};
        if (account) player["rank"] = rankJson(account->rating, account->matches);
        players.push_back(player);
    }
    return players;
}

// viewer is a seat 0 to 3, or negative for a spectator. It needs a dealt round, since _round is
// read without a check.
Json ServerTable::snapshot(int viewer, int watchers, Accounts& accounts) const {
    const Round& round = *_round;
    const bool seated = viewer >= 0;
    // Scores and results are given from the viewer's team, by seat parity; a spectator sees team 0
    // as "us".
    const int us = seated ? viewer & 1 : 0;
    const bool done = _stage == Stage::done;
    const bool inTurn = seated && round.turn() == viewer;
    const bool bidTurn = inTurn && _stage == Stage::bidding && !round.bidding().finished;
    // A full trick on the table waits for its collection: nobody plays on it.
    const bool playTurn = inTurn && _stage == Stage::playing && !_claimBy && !round.trickFull();
    Json out{{"phase", done                       ? "done"
                       : _stage == Stage::bidding ? "bidding"
                                                  : "playing"},
             {"seat", viewer},
             {"myHand", seated ? cardsJson(round.hands()[viewer]) : Json::array()}};
    Json counts = Json::array();
    for (const auto& hand : round.hands()) counts.push_back(hand.size());
    out["handCounts"] = counts;
    out["usScore"] = _totals[us];
    out["themScore"] = _totals[1 - us];
    out["dealerSeat"] = round.dealer();
    // The contract and bidder are sent only once a bid has been made.
    if (round.bidding().highBid) {
        out["bid"] = round.contract().code();
        out["bidderSeat"] = round.bidder();
    }
    out["akwins"] = round.akwins();
    out["turn"] = round.turn();
    Json trick = Json::array();
    for (const PlayedCard& played : round.trick())
        trick.push_back({{"seat", played.seat}, {"card", played.card.code()}});
    out["trick"] = trick;
    out["yourTurn"] = playTurn || bidTurn;
    out["legalCards"] = playTurn ? cardsJson(round.legalCards()) : Json::array();
    Json legalBids = Json::array();
    if (bidTurn)
        for (const BidAction action : round.legalBids()) {
            Json entry{{"kind", action.kind == BidKind::pass  ? "pass"
                                : action.kind == BidKind::bid ? "bid"
                                                              : "akwins"}};
            if (action.kind == BidKind::bid) entry["bid"] = action.bid.code();
            legalBids.push_back(entry);
        }
    out["legalBids"] = legalBids;
    if (done && _outcome) {
        Json result{{"us", us == 0 ? _outcome->team0 : _outcome->team1},
                    {"them", us == 0 ? _outcome->team1 : _outcome->team0},
                    {"reason", _outcome->reason}};
        if (_outcome->proven) result["proven"] = *_outcome->proven;
        out["roundResult"] = result;
    }
    if (_revealHands) {
        Json hands = Json::array();
        for (const auto& hand : round.hands()) hands.push_back(cardsJson(hand));
        out["revealedHands"] = hands;
    }
    out["matchOver"] = _matchOver;
    // matchWinner 0 means the viewer's team won; for a spectator it means team 0.
    if (_matchOver) out["matchWinner"] = _winnerTeam == us ? 0 : 1;
    out["canAccuseFouja"] = seated && _stage == Stage::playing && !_claimBy;
    if (_claimBy) out["foujaClaimBy"] = *_claimBy;
    out["watchers"] = watchers;
    out["players"] = playersJson(accounts);
    if (_matchOver) out["insights"] = insights();
    if (!seated) out["spectator"] = true;
    return out;
}

Json ServerTable::lobby(std::optional<int> viewer, Accounts& accounts) const {
    Json out{{"phase", "lobby"}, {"tableId", str(_id)}};
    if (!_code.isEmpty()) out["code"] = str(_code);
    if (viewer) out["you"] = *viewer;
    // A quick table reports searching while a seat is still free.
    out["searching"] = _quick && freeSeat().has_value();
    out["vipRoom"] = false;
    Json seats = Json::array();
    for (int seat = 0; seat < 4; ++seat) {
        const Seat& s = _seats[seat];
        Json entry{{"seat", seat}, {"ai", s.ai}};
        const Account* account = accounts.byId(s.playerId);
        // Free seats are skipped, so a seat's place in the list need not equal its seat number.
        if (!s.ai && !account) continue;  // a free seat is not listed
        if (account) {
            entry["playerId"] = str(account->id);
            entry["name"] = str(account->displayName);
        }
        entry["avatar"] = account ? str(account->avatarUrl) : std::string();
        entry["connected"] = s.ai || (account && s.connected);
        entry["vip"] = account && account->vip(wallNowMs());
        if (s.ai) entry["aiLevel"] = "pro";
        if (account) entry["rank"] = rankJson(account->rating, account->matches);
        seats.push_back(entry);
    }
    out["seats"] = seats;
    return out;
}

Json ServerTable::live(int watchers, Accounts& accounts) const {
    Json players = Json::array();
    for (int seat = 0; seat < 4; ++seat) {
        const Account* account = accounts.byId(_seats[seat].playerId);
        players.push_back({{"seat", seat},
                           {"ai", _seats[seat].ai},
                           {"name", account ? str(account->displayName) : std::string()},
                           {"avatar", account ? str(account->avatarUrl) : std::string()},
                           {"vip", account && account->vip(wallNowMs())}});
    }
    // Scores here are team 0's and team 1's, since there is no viewer.
    return {{"tableId", str(_id)},   {"tournament", false},     {"watchers", watchers},
            {"usScore", _totals[0]}, {"themScore", _totals[1]}, {"players", players}};
}

}  // namespace vorlen::server
