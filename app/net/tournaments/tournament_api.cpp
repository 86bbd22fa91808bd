#include "app/net/tournaments/tournament_api.h"

namespace vorlen {
namespace {

// {"event": id} when there is an id; the body of the daily cup is empty.
Json eventBody(const std::optional<QString>& eventId) {
    return eventId ? jsonObject({{"event", jsonText(*eventId)}}) : Json::object();
}

}  // namespace

QString utcIsoText(const QDateTime& instant) {
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QCoro::Task<TournamentState> TournamentApi::onEvent(QString path, QString token,
                                                    std::optional<QString> eventId) const {
    return decoded(_post(path, eventBody(eventId), token), decodeTournamentState);
}

QCoro::Task<TournamentState> TournamentApi::tournament(QString token) const {
    return decoded(_get("/me/tournament", {.token = token}), decodeTournamentState);
}

QCoro::Task<TournamentState> TournamentApi::tournamentRegister(
    QString token, std::optional<QString> eventId) const {
    return onEvent(QStringLiteral("/me/tournament/register"), token, eventId);
}

QCoro::Task<TournamentState> TournamentApi::tournamentUnregister(
    QString token, std::optional<QString> eventId) const {
    return onEvent(QStringLiteral("/me/tournament/unregister"), token, eventId);
}

QCoro::Task<TournamentState> TournamentApi::tournamentInvite(QString token, QString playerId,
                                                             std::optional<QString> eventId) const {
    Json body = jsonObject({{"playerId", jsonText(playerId)}});
    if (eventId) body["event"] = jsonText(*eventId);
    return decoded(_post("/me/tournament/invite", body, token), decodeTournamentState);
}

QCoro::Task<TournamentState> TournamentApi::tournamentAccept(QString token,
                                                             std::optional<QString> eventId) const {
    return onEvent(QStringLiteral("/me/tournament/accept"), token, eventId);
}

QCoro::Task<TournamentState> TournamentApi::tournamentDecline(
    QString token, std::optional<QString> eventId) const {
    return onEvent(QStringLiteral("/me/tournament/decline"), token, eventId);
}

QCoro::Task<TournamentState> TournamentApi::tournamentCreateEvent(QString token, QString title,
                                                                  QDateTime startsAt,
                                                                  qint64 entryFee,
                                                                  qint64 teams) const {
    return decoded(_post("/me/tournament/events/create",
                         jsonObject({{"title", jsonText(title)},
                                     {"startsAt", jsonText(utcIsoText(startsAt))},
                                     {"entryFee", entryFee},
                                     {"teams", teams}}),
                         token),
                   decodeTournamentState);
}

QCoro::Task<TournamentState> TournamentApi::tournamentCancelEvent(QString token,
                                                                  QString eventId) const {
    return onEvent(QStringLiteral("/me/tournament/events/cancel"), token, eventId);
}

}  // namespace vorlen
