#pragma once

#include <QPointer>

#include <optional>

#include "app/net/tournaments/tournament_records.h"

class QWidget;

namespace vorlen {

class ElidedLabel;
class TournamentsScreen;

// The sections of the tournaments page, built afresh from each state. Their action buttons
// call the screen and are disabled while it is busy.

// "Débute dans 10:05"
QString cupCountdownText(qint64 seconds);
// "Débute dans 1 h 5 min", the line of an event's card that counts down
QString eventStartText(qint64 seconds);
QWidget* championsCard(const TournamentState& state);
QWidget* enterTableButton(TournamentsScreen& screen, const TournamentTable& table);
// The daily cup before it is played; `countdownLine` receives the line the ticker rewrites.
QWidget* registrationCard(TournamentsScreen& screen, const TournamentState& state,
                          std::optional<qint64> countdown, QPointer<ElidedLabel>& countdownLine);
QWidget* inviteBanner(TournamentsScreen& screen, const TournamentState& state);
QWidget* eventCard(TournamentsScreen& screen, const EventView& event);
QWidget* createEventCard(TournamentsScreen& screen);

}  // namespace vorlen
