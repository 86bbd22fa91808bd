/*
 * Picks the unit from the seconds between time and now; a time ahead gives a negative count and
 * falls in the first branch.
 */
#include "app/ui/community/time_ago.h"

#include "app/l10n/app_localizations.h"

namespace vorlen {

QString timeAgo(const QDateTime& time, const QDateTime& now) {
    const qint64 seconds = time.secsTo(now);
    if (seconds < 60) return tr2(u"À l'instant", u"الآن");
    const QString minutes = QString::number(seconds / 60);
    if (seconds < 3600) return tr2(u"il y a %1 min", u"منذ %1 دقيقة").arg(minutes);
    const QString hours = QString::number(seconds / 3600);
    // Each unit truncates: 5400 seconds passes 3600, so 5400 / 3600 gives 1 h.
    if (seconds < 86400) return tr2(u"il y a %1 h", u"منذ %1 ساعة").arg(hours);
    const qint64 days = seconds / 86400;
    if (days < 7) return tr2(u"il y a %1 j", u"منذ %1 يوم").arg(days);
    // The date is read in local time.
    const QDate date = time.toLocalTime().date();
    return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

}  // namespace vorlen
