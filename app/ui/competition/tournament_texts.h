#pragma once

#include <QList>
#include <QString>

#include "app/net/tournaments/tournament_records.h"

namespace vorlen {

// Minutes without leading zeros, ":", seconds on two digits: 605 gives "10:05".
QString minutesSeconds(qint64 seconds);
// An event's start: minutes and seconds below an hour, else hours and minutes in words of the
// application's current language ("1 h 30 min").
QString eventCountdown(qint64 seconds);
// "A (+120💎) · B (+80💎)"
QString championsLine(const QList<ChampionView>& champions);
// The name of a knockout round by the number of matches it holds in full.
QString roundName(qint64 fullSize);

}  // namespace vorlen
