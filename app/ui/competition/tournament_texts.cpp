/*
 * Turns tournament numbers and records into display text, each phrase given in French and Arabic
 * to tr2, which picks the one of the current language.
 */
#include "app/ui/competition/tournament_texts.h"

#include <QStringList>

#include "app/core/saturating.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"

namespace vorlen {

QString minutesSeconds(qint64 seconds) {
    const qint64 minutes = seconds / 60;
    qint64 rest = seconds % 60;
    // The remainder keeps the sign of seconds, so a negative one is shifted into 0..59.
    if (rest < 0) rest += 60;
    return QString::number(minutes) + u':' + QStringLiteral("%1").arg(rest, 2, 10, QChar(u'0'));
}

QString eventCountdown(qint64 seconds) {
    // Any value below 3600, negatives included, keeps the minutes-and-seconds form.
    if (seconds < 3600) return minutesSeconds(seconds);
    const QString hours = QString::number(seconds / 3600);
    // The minutes left over after whole hours: 5400 gives 1 and 30.
    const QString minutes = QString::number(seconds % 3600 / 60);
    return tr2(u"%1 h %2 min", u"%1 س %2 د").arg(hours, minutes);
}

QString championsLine(const QList<ChampionView>& champions) {
    QStringList parts;
    for (const ChampionView& champion : champions)
        parts << QStringLiteral("%1 (+%2💎)")
                     .arg(isolate(champion.name), QString::number(champion.prize));
    return parts.join(QStringLiteral(" · "));
}

QString roundName(qint64 fullSize) {
    switch (fullSize) {
        case 1:
            return tr2(u"Finale", u"النهائيّ");
        case 2:
            return tr2(u"Demi-finale", u"نصف النهائيّ");
        case 4:
            return tr2(u"Quart de finale", u"ربع النهائيّ");
        default:
            break;
    }
    // Sizes between the named ones and 8, and zero or negatives, get the generic round word; 8
    // reaches the label below as 16.
    if (fullSize < 8) return tr2(u"Tour", u"جولة");
    // The round's teams; a size from the server beyond any cup stops at the largest number.
    return tr2(u"Seizièmes (%1)", u"دور الـ%1").arg(saturatingMul(2, fullSize));
}

}  // namespace vorlen
