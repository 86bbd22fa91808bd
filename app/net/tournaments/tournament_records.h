#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "app/net/json.h"

namespace vorlen {

// One registered player of the daily cup.
struct TournamentPlayerView {
    QString name = {};
    QString avatar = {};
    bool you = false;
    std::optional<QString> partner = {};

    friend bool operator==(const TournamentPlayerView&, const TournamentPlayerView&) = default;
};

// One seat of a bracket match.
struct BracketSeatView {
    bool bot = false;
    QString name = {};
    QString avatar = {};
    bool you = false;

    friend bool operator==(const BracketSeatView&, const BracketSeatView&) = default;
};

// One match of the knockout.
struct BracketMatchView {
    qint64 round = 0;
    qint64 index = 0;
    QList<BracketSeatView> seats = {};
    std::optional<qint64> winnerTeam = {};
    bool live = false;

    // Seats 0 and 2 for team 0, seats 1 and 3 for any other; none with fewer than 4 seats.
    QList<BracketSeatView> team(qint64 t) const;

    friend bool operator==(const BracketMatchView&, const BracketMatchView&) = default;
};

// The progress of one knockout round.
struct RoundInfoView {
    qint64 round = 0;
    qint64 matches = 0;
    qint64 created = 0;
    qint64 finished = 0;

    friend bool operator==(const RoundInfoView&, const RoundInfoView&) = default;
};

// A recent champion of the daily cup.
struct ChampionView {
    QString name = {};
    qint64 prize = 0;

    friend bool operator==(const ChampionView&, const ChampionView&) = default;
};

// A tournament created by a player. Unlike the cup, its size defaults to 0, and players is
// a count.
struct EventView {
    QString id = {};
    QString title = {};
    qint64 entryFee = 0;
    qint64 size = 0;
    qint64 players = 0;
    qint64 pool = 0;
    bool registered = false;
    QString phase = QStringLiteral("registering");
    qint64 startsInSeconds = 0;
    std::optional<QString> partner = {};
    std::optional<QString> inviteFrom = {};
    QString creatorName = {};
    bool mine = false;

    friend bool operator==(const EventView&, const EventView&) = default;
};

// The table the player must join now.
struct TournamentTable {
    QString code = {};
    qint64 seat = 0;

    friend bool operator==(const TournamentTable&, const TournamentTable&) = default;
};

// The player's view of the tournaments, returned by every tournament operation. A cup has 16
// teams at most and two champions, and players create a few dozen events at a time; lists
// beyond these bounds are cut to them, so that a broken server cannot make the page build a
// card for each of thousands.
struct TournamentState {
    static constexpr qsizetype kMostPlayers = 256;
    static constexpr qsizetype kMostChampions = 32;
    static constexpr qsizetype kMostEvents = 500;

    QString phase = QStringLiteral("registering");  // the screen singles out "playing"
    qint64 entryFee = 0;
    qint64 size = 8;  // teams of the knockout
    qint64 pool = 0;
    bool registered = false;
    std::optional<qint64> endsInSeconds = {};
    std::optional<QString> inviteFrom = {};  // who invites the player as partner
    std::optional<QString> partner = {};
    QList<TournamentPlayerView> players = {};
    QList<BracketMatchView> bracket = {};
    QList<RoundInfoView> roundsInfo = {};
    std::optional<TournamentTable> myTable = {};
    QList<ChampionView> lastChampions = {};
    QList<EventView> events = {};

    friend bool operator==(const TournamentState&, const TournamentState&) = default;
};

TournamentState decodeTournamentState(const Json& reply);

}  // namespace vorlen
