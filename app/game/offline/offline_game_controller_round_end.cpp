// The end of a round: the last trick, accusations, the match winner and the next round.
#include <QString>

#include "app/game/match_winner.h"
#include "app/game/offline/offline_game_controller.h"
#include "app/game/offline/offline_game_log.h"
#include "scoring.h"

namespace vorlen {
namespace {

// Pause before a scheduled computer accusation of the user takes effect.
constexpr qint64 kComputerAccusationMs = 1300;
// Pause between the end of an undecided round and the automatic start of the next one.
constexpr qint64 kNextRoundMs = 3000;
// A generator draw below this value schedules a computer accusation; a draw at or above it does
// nothing.
constexpr double kComputerAccusationChance = 0.5;

}  // namespace

// Credits the last trick's winner with 10 extra units in the statistics, then scores the round as
// a white, a void akwins tie or an ordinary result, and always ends in _finishRound.
void OfflineGameController::_endOfLastTrick() {
    _tracker.units[_round->lastTrickWinner()] += 10;
    const RoundOutcome outcome = _round->score();

    if (outcome.white) {
        const int team = *outcome.white;
        _whiteStreak[team] += 1;
        _whiteStreak[1 - team] = 0;
        // Only consecutive whites count, because a white resets the other team's streak: team 0
        // whites give streak [1, 0] and then [2, 0], and the second decides the match. With
        // akwins, one white is enough.
        const bool decides = _round->akwins() || _whiteStreak[team] > 1;
        _addPoints(outcome.team0, outcome.team1);
        // Set after _addPoints, so a deciding white overrides whatever matchWinnerOf found from
        // the totals.
        if (decides) _matchWinner = team == 0 ? MatchWinner::team0 : MatchWinner::team1;
        _roundResult = RoundResult{outcome.team0, outcome.team1, outcome.value, "white",
                                   _usTotal,      _themTotal,    false,         _matchWinner};
        qCInfo(lcOfflineGame).noquote()
            << QStringLiteral("WHITE team=%1 value=%2 decides=%3 streak=[%4, %5] totals=%6/%7")
                   .arg(team)
                   .arg(outcome.value)
                   .arg(logFlag(decides))
                   .arg(_whiteStreak[0])
                   .arg(_whiteStreak[1])
                   .arg(_usTotal)
                   .arg(_themTotal);
        _finishRound();
        return;
    }

    // Any round that is not a white breaks both teams' streaks.
    _whiteStreak = {};
    if (outcome.akwinsTie) {
        // A void round: nobody scores and the match goes on.
        _matchWinner.reset();
        _roundResult =
            RoundResult{0, 0, outcome.value, "akwins", _usTotal, _themTotal, true, std::nullopt};
        qCInfo(lcOfflineGame).noquote()
            << QStringLiteral("OPEN_RULE_AKWINS_TIE seed=%1").arg(_seed);
    } else {
        _addPoints(outcome.team0, outcome.team1);
        _roundResult = RoundResult{outcome.team0, outcome.team1, outcome.value, outcome.reason,
                                   _usTotal,      _themTotal,    false,         _matchWinner};
        qCInfo(lcOfflineGame).noquote()
            << QStringLiteral("SCORE us=%1 them=%2 reason=%3 totals=%4/%5")
                   .arg(outcome.team0)
                   .arg(outcome.team1)
                   .arg(QString::fromStdString(outcome.reason))
                   .arg(_usTotal)
                   .arg(_themTotal);
    }
    _finishRound();
}

void OfflineGameController::startFoujaClaim() {
    // A claim can only open during play, and a second call while one is open does nothing.
    if (_phase != GamePhase::playing || _claiming) return;
    _claiming = true;
    _notify();
}

void OfflineGameController::cancelFoujaClaim() {
    if (!_claiming) return;
    _claiming = false;
    // Hides the hands again and restarts the play loop that the open claim held.
    _revealHands = false;
    _notify();
    _startPlayLoop();
}

void OfflineGameController::accuseFouja(int seat) {
    // Only the opponents, seats 1 and 3, can be accused; an open claim is not required.
    if (_phase != GamePhase::playing || (seat != 1 && seat != 3)) return;
    _claiming = false;
    _revealHands = true;
    const RoundOutcome fouja = _round->accuse(0, seat);
    // An outcome without a proof flag counts as a wrong accusation.
    const bool proven = fouja.proven.value_or(false);
    if (proven) {
        _tracker.rightAccusations[0] += 1;
        _tracker.foujasCaught[seat] += 1;
    } else {
        _tracker.wrongAccusations[0] += 1;
    }
    const int team0 = fouja.team0;
    const int team1 = fouja.team1;
    _awaitingHuman = false;
    // An accusation, proven or not, breaks both white streaks.
    _whiteStreak = {};
    _addPoints(team0, team1);
    _roundResult =
        RoundResult{team0, team1, fouja.value, "fouja", _usTotal, _themTotal, false, _matchWinner};
    qCInfo(lcOfflineGame).noquote() << QStringLiteral("FOUJA accused=%1 proven=%2 us=%3 them=%4")
                                           .arg(seat)
                                           .arg(logFlag(proven))
                                           .arg(team0)
                                           .arg(team1);
    _finishRound();
}

void OfflineGameController::_scheduleComputerAccusation() {
    // One draw each time the user proves an earlier revoke, whatever comes of it.
    if (_rng.next() >= kComputerAccusationChance) return;
    // The round may end, a claim may open or the controller may be disposed during the pause, so
    // the callback checks the state again before it accuses.
    _accusation = Scheduler::instance().after(kComputerAccusationMs, [this] {
        if (_disposed || _phase != GamePhase::playing || _claiming) return;
        _computerAccusation();
    });
}

void OfflineGameController::_computerAccusation() {
    // The computer players score a single round value, not the doubled accusation value.
    const int value = roundValue(_contract(), _round->akwins());
    _revealHands = true;
    _claiming = false;
    _awaitingHuman = false;
    _whiteStreak = {};
    // The computer team's accusation is always counted as right, with the user's seat as the one
    // caught.
    _tracker.rightAccusations[1] += 1;
    _tracker.foujasCaught[0] += 1;
    _addPoints(0, value);
    _roundResult = RoundResult{0, value, value, "fouja", _usTotal, _themTotal, false, _matchWinner};
    qCInfo(lcOfflineGame).noquote() << QStringLiteral("FOUJA by AI on human, them=%1").arg(value);
    _finishRound();
}

// Adds a round's points to the match totals and works out the match winner.
void OfflineGameController::_addPoints(int team0, int team1) {
    // The winner is recomputed from the running totals on every call, so an undecided result
    // clears any earlier value.
    _usTotal += team0;
    _themTotal += team1;
    _matchWinner = matchWinnerOf(_usTotal, _themTotal);
}

void OfflineGameController::_finishRound() {
    // The done phase is what newRound, newMatch and the next-round timer all require.
    _phase = GamePhase::done;
    // Holds a value only when the match is decided; that choice picks the win sound and builds the
    // insights.
    const auto winner = winningTeam(_matchWinner);
    _sfx(winner ? GameSound::win : GameSound::roundEnd);
    // The statistics are complete before listeners look, so the summary shows with the result.
    if (_roundResult)
        _tracker.roundEnded(_roundResult->reason, _roundResult->us, _roundResult->them);
    if (winner) _insights = _tracker.build(*winner);
    _notify();
    if (winner) return;  // a decided match waits for newMatch
    _nextRound = Scheduler::instance().after(kNextRoundMs, [this] {
        // The user may already have started the next round, which leaves the done phase, or the
        // controller may have been disposed.
        if (_disposed || _phase != GamePhase::done) return;
        newRound();
    });
}

void OfflineGameController::newRound() {
    // Refused once the match is decided; only newMatch goes on from there.
    if (_phase != GamePhase::done || winningTeam(_matchWinner)) return;
    // Passes the deal clockwise; & 3 wraps 3 to 0, so the initial dealer 3 hands the deal to seat
    // 0.
    _dealer = (_dealer + 1) & 3;
    _startRound();
}

void OfflineGameController::newMatch() {
    if (_phase != GamePhase::done) return;
    _usTotal = 0;
    _themTotal = 0;
    _whiteStreak = {};
    _matchWinner.reset();
    _tracker = MatchTracker();
    _insights.reset();
    // The dealer keeps rotating across matches instead of going back to its initial seat.
    _dealer = (_dealer + 1) & 3;
    _startRound();
}

}  // namespace vorlen
