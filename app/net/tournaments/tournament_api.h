#pragma once

#include <QDateTime>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/net/api_requests.h"
#include "app/net/tournaments/tournament_records.h"

namespace vorlen {

// The daily knockout cup and the tournaments players create. Without an event id an operation
// acts on the daily cup, with one on that event. Every operation gives the player's new view of
// the tournaments. Every operation speaks for the signed-in player.
class TournamentApi : public virtual ApiRequests {
public:
    QCoro::Task<TournamentState> tournament() const;
    QCoro::Task<TournamentState> tournamentRegister(
        std::optional<QString> eventId = std::nullopt) const;
    // Withdraws with a refund.
    QCoro::Task<TournamentState> tournamentUnregister(
        std::optional<QString> eventId = std::nullopt) const;
    // Asks a friend to be the player's partner.
    QCoro::Task<TournamentState> tournamentInvite(
        QString playerId, std::optional<QString> eventId = std::nullopt) const;
    // Answer a partner's invitation.
    QCoro::Task<TournamentState> tournamentAccept(
        std::optional<QString> eventId = std::nullopt) const;
    QCoro::Task<TournamentState> tournamentDecline(
        std::optional<QString> eventId = std::nullopt) const;
    // Sent as the screen gives them: the back end checks the limits. startsAt travels in UTC
    // with milliseconds and a final "Z".
    QCoro::Task<TournamentState> tournamentCreateEvent(QString title, QDateTime startsAt,
                                                       qint64 entryFee, qint64 teams) const;
    QCoro::Task<TournamentState> tournamentCancelEvent(QString eventId) const;

private:
    QCoro::Task<TournamentState> onEvent(QString path, std::optional<QString> eventId) const;
};

// "2026-12-14T09:30:00.000Z": the instant in UTC, as startsAt is sent.
QString utcIsoText(const QDateTime& instant);

}  // namespace vorlen
