#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "app/core/scheduler.h"
#include "app/game/views/round_result.h"
#include "app/net/json.h"
#include "lcg.h"
#include "match_tracker.h"
#include "round.h"
#include "tools/fake_backend/server/accounts.h"

namespace vorlen::server {

// The pacing of the computer players and of the rounds.
struct TableOptions {
    qint64 aiDelayMs = 700;      // before each computer bid, card or accusation
    qint64 roundPauseMs = 4000;  // between a round's result and the next deal
    int rounds = 0;              // a match ends after this many rounds once a side leads; 0: none
    qint64 turnLimitMs = 20000;  // then the computer acts for a player who waits or is away
    qint64 quickFillMs = 3000;   // a quick match fills its empty seats with computers after this
};

// One table of the game server: four seats, a match of rounds played by the engine, computer
// players on free seats, and the table as each viewer may see it. The server holds all game
// authority; every change is announced once through onChange, one snapshot per action.
class ServerTable {
public:
    struct Seat {
        QString playerId;  // empty: free, or a computer once the match started
        bool ai = false;
        bool connected = false;
    };

    ServerTable(QString id, QString code, bool quick, TableOptions options, std::uint32_t seed);

    const QString& id() const { return _id; }
    const QString& code() const { return _code; }  // empty for a quick match
    bool quick() const { return _quick; }
    bool started() const { return _round.has_value(); }
    bool matchOver() const { return _matchOver; }
    int winnerTeam() const { return _winnerTeam; }
    std::array<Seat, 4>& seats() { return _seats; }
    const std::array<Seat, 4>& seats() const { return _seats; }
    std::optional<int> seatOf(const QString& playerId) const;
    std::optional<int> freeSeat() const;
    const std::array<int, 2>& totals() const { return _totals; }

    // Computers take the free seats and the first round is dealt.
    void start();
    // The game commands of a seat; each gives the refusal's code word, or nothing when taken.
    std::optional<QString> bid(int seat, int index);
    std::optional<QString> play(int seat, const std::string& cardCode);
    std::optional<QString> claim(int seat);
    std::optional<QString> cancelClaim(int seat);
    std::optional<QString> accuse(int seat, int accused);
    // A player's socket went away or came back: the seat is kept for them.
    void setConnected(int seat, bool connected);

    // The snapshot as a seat sees it; seat -1 is a spectator, who sees team 0 as "us".
    Json snapshot(int viewer, int watchers, Accounts& accounts) const;
    Json lobby(std::optional<int> viewer, Accounts& accounts) const;
    // One entry of the live tables list.
    Json live(int watchers, Accounts& accounts) const;
    Json insights() const;

    std::function<void()> onChange;     // a new state for every viewer
    std::function<void()> onMatchOver;  // after the last snapshot of the match

private:
    enum class Stage { bidding, playing, done };

    void deal();
    void announce();
    void scheduleTurn();
    void actForTurn();
    void afterPlay(const Round::Played& played, int seat);
    void finishTrick();
    void finishRound(const RoundOutcome& outcome);
    Json playersJson(Accounts& accounts) const;

    QString _id;
    QString _code;
    bool _quick;
    TableOptions _options;
    Lcg _rng;
    std::array<Seat, 4> _seats;
    std::optional<Round> _round;
    Stage _stage = Stage::bidding;
    int _dealer = 3;
    int _roundsPlayed = 0;
    std::array<int, 2> _totals{};
    std::array<int, 2> _whiteStreak{};
    std::optional<RoundOutcome> _outcome;
    bool _revealHands = false;
    std::optional<int> _claimBy;
    bool _matchOver = false;
    int _winnerTeam = 0;
    MatchTracker _tracker;
    TimerHandle _turnTimer;
    TimerHandle _accusationTimer;
    TimerHandle _nextRound;
};

}  // namespace vorlen::server
