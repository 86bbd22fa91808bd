#pragma once

#include <QDateTime>
#include <QString>

namespace vorlen {

// How long ago `time` was at `now`, as the notifications say it: "À l'instant" under a minute
// (and for a time ahead), then minutes, hours and days (truncated), and from 7 days on the
// date itself as year/month/day without leading zeros.
QString timeAgo(const QDateTime& time, const QDateTime& now);

}  // namespace vorlen
