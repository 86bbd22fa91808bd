/*
 * Builds the home screen's texts that depend on numbers and times: the online card's subtitle, the
 * time left on a pass, badge counts and the player's display name. Each chooses French or Arabic
 * through tr2 or l10n.isFrench, and the Arabic side adds dual forms for 2 where the French uses
 * the plural. onlineSubtitle checks in order: sign-in state, then grace, then pass, then the daily
 * count with its invitation bonus.
 */
#include "app/ui/home/home_texts.h"

#include "app/l10n/app_localizations.h"
#include "app/net/account/progress_records.h"

namespace vorlen {
namespace {

// 0 gives the exhausted text, 1 the singular, and 2 in Arabic the dual. Any other count is
// formatted with the number.
QString countText(const AppLocalizations& l10n, qint64 remaining) {
    const QString n = QString::number(remaining);
    if (remaining == 0) {
        return tr2(l10n, u"Vos parties du jour sont épuisées — elles reviennent demain",
                   u"انتهت لعباتُك اليوم — تعود غدًا");
    }
    if (remaining == 1) {
        return tr2(l10n, u"Il vous reste 1 partie aujourd'hui", u"بقيت لك لعبةٌ واحدةٌ اليوم");
    }
    if (remaining == 2 && !l10n.isFrench()) return QStringLiteral("بقيت لك لعبتان اليوم");
    return l10n.isFrench() ? QStringLiteral("Il vous reste %1 parties aujourd'hui").arg(n)
                           : QStringLiteral("بقيت لك %1 لعباتٍ اليوم").arg(n);
}

}  // namespace

QString passLeft(const AppLocalizations& l10n, const QDateTime& end, const QDateTime& now) {
    // secsTo turns negative once the end has passed, which gives the finished text.
    const qint64 seconds = now.secsTo(end);
    if (seconds < 0) return tr2(l10n, u"Terminé", u"انتهت");
    // Integer division truncates: 1 h 59 gives "1 heure", 23 h 59 gives 23 hours, and 47 h gives 1
    // day.
    const qint64 hours = seconds / 3600;
    if (hours < 24) {
        if (hours == 0) return tr2(l10n, u"moins d'une heure", u"أقلُّ من ساعة");
        if (hours == 1) return tr2(l10n, u"1 heure", u"ساعةٌ واحدة");
        if (hours == 2 && !l10n.isFrench()) return QStringLiteral("ساعتان");
        return QString::number(hours) + tr2(l10n, u" heures", u" ساعات");
    }
    const qint64 days = hours / 24;
    if (days == 1) return tr2(l10n, u"1 jour", u"يومٌ واحد");
    if (days == 2 && !l10n.isFrench()) return QStringLiteral("يومان");
    return QString::number(days) + tr2(l10n, u" jours", u" أيّام");
}

QString onlineSubtitle(const AppLocalizations& l10n, bool signedIn,
                       const std::optional<PlayAllowanceView>& allowance, const QDateTime& now) {
    if (!signedIn) {
        return tr2(l10n, u"Avec de vrais joueurs — connexion requise",
                   u"مع لاعبين حقيقيّين — يتطلّب دخولًا");
    }
    if (!allowance) return tr2(l10n, u"Avec de vrais joueurs", u"مع لاعبين حقيقيّين");
    // The welcome wording applies only to grace without a pass. When both exist, the pass branch
    // below wins.
    if (allowance->graceUntil && !allowance->passUntil) {
        return tr2(l10n, u"Bienvenue ! Jeu illimité — reste : ",
                   u"أهلًا بك! لعبٌ بلا حدود — الباقي: ") +
               passLeft(l10n, *allowance->graceUntil, now);
    }
    if (allowance->passUntil) {
        return tr2(l10n, u"Jeu illimité — reste : ", u"لعبٌ بلا حدود — الباقي: ") +
               passLeft(l10n, *allowance->passUntil, now);
    }
    QString text = countText(l10n, allowance->remaining);
    // The bonus note is added only while games remain and the bonus is at least 1.
    if (allowance->remaining != 0 && allowance->bonus >= 1) {
        const QString bonus = QString::number(allowance->bonus);
        text += l10n.isFrench() ? QStringLiteral(" (dont %1 grâce à vos invitations)").arg(bonus)
                                : QStringLiteral(" (منها %1 من دعوة أصدقائك)").arg(bonus);
    }
    return text;
}

QString badgeCount(int count) {
    // For example, 99 gives "99", while 100 or 150 give "+99".
    return count >= 100 ? QStringLiteral("+99") : QString::number(count);
}

QString homeDisplayName(const AppLocalizations& l10n, const QString& accountName,
                        const QString& localName) {
    // The account's name wins over the local one; with neither, the default word is used.
    if (!accountName.isEmpty()) return accountName;
    if (!localName.isEmpty()) return localName;
    return tr2(l10n, u"Joueur", u"اللاعب");
}

}  // namespace vorlen
