/*
 * Sends each tournament request as the signed-in player and decodes every reply into a
 * TournamentState. The operations that differ only by path go through onEvent, which adds the
 * event id when one is given. Invite and event creation build their own bodies, and the plain read
 * is a GET.
 */
#include "app/net/tournaments/tournament_api.h"

namespace vorlen {
namespace {

// {"event": id} when there is an id; the body of the daily cup is empty.
Json eventBody(const std::optional<QString>& eventId) {
    // An empty object rather than no body, so a daily-cup request still carries an object.
    return eventId ? jsonObject({{"event", jsonText(*eventId)}}) : Json::object();
}

}  // namespace

QString utcIsoText(const QDateTime& instant) {
    // Converting to UTC first is what makes the trailing Z true: 10:30 at UTC+1 is sent as
    // "…T09:30:00.000Z".
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QCoro::Task<TournamentState> TournamentApi::onEvent(QString path,
                                                    std::optional<QString> eventId) const {
    // One body rule for every path posted through here: {} for the cup, {"event": id} for an
    // event.
    return decoded(_post(path, eventBody(eventId), kSignedIn), decodeTournamentState);
}

QCoro::Task<TournamentState> TournamentApi::tournament() const {
    return decoded(_get("/me/tournament", kSignedIn), decodeTournamentState);
}

QCoro::Task<TournamentState> TournamentApi::tournamentRegister(
    std::optional<QString> eventId) const {
    return onEvent(QStringLiteral("/me/tournament/register"), eventId);
}

QCoro::Task<TournamentState> TournamentApi::tournamentUnregister(
    std::optional<QString> eventId) const {
    return onEvent(QStringLiteral("/me/tournament/unregister"), eventId);
}

QCoro::Task<TournamentState> TournamentApi::tournamentInvite(QString playerId,
                                                             std::optional<QString> eventId) const {
    Json body = jsonObject({{"playerId", jsonText(playerId)}});
    // The event key is added only for an event, so an invite to the cup sends just {"playerId":
    // id}.
    if (eventId) body["event"] = jsonText(*eventId);
    return decoded(_post("/me/tournament/invite", body, kSignedIn), decodeTournamentState);
}

QCoro::Task<TournamentState> TournamentApi::tournamentAccept(std::optional<QString> eventId) const {
    return onEvent(QStringLiteral("/me/tournament/accept"), eventId);
}

QCoro::Task<TournamentState> TournamentApi::tournamentDecline(
    std::optional<QString> eventId) const {
    return onEvent(QStringLiteral("/me/tournament/decline"), eventId);
}

QCoro::Task<TournamentState> TournamentApi::tournamentCreateEvent(QString title, QDateTime startsAt,
                                                                  qint64 entryFee,
                                                                  qint64 teams) const {
    // Because of utcIsoText, the zone of the given QDateTime never changes the instant sent. Fee
    // and teams go out as raw numbers, unchecked here.
    return decoded(_post("/me/tournament/events/create",
                         jsonObject({{"title", jsonText(title)},
                                     {"startsAt", jsonText(utcIsoText(startsAt))},
                                     {"entryFee", entryFee},
                                     {"teams", teams}}),
                         kSignedIn),
                   decodeTournamentState);
}

QCoro::Task<TournamentState> TournamentApi::tournamentCancelEvent(QString eventId) const {
    // The id is always present here, so the body is always {"event": id}; this method cannot
    // address the daily cup.
    return onEvent(QStringLiteral("/me/tournament/events/cancel"), eventId);
}

}  // namespace vorlen
