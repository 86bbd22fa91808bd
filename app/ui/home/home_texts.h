#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorlen {

class AppLocalizations;
struct PlayAllowanceView;

// The subtitle of the online-play card: the first rule that applies of signed out, no allowance
// yet, a welcome grace period, a play pass, or today's count of games left.
QString onlineSubtitle(const AppLocalizations& l10n, bool signedIn,
                       const std::optional<PlayAllowanceView>& allowance, const QDateTime& now);

// The time left until `end`: "Terminé", hours below a day, whole days beyond.
QString passLeft(const AppLocalizations& l10n, const QDateTime& end, const QDateTime& now);

// A count as a badge shows it: the number up to 99, "+99" from 100 on.
QString badgeCount(int count);

// The name the home screen greets: the account's, else the local name, else "Joueur".
QString homeDisplayName(const AppLocalizations& l10n, const QString& accountName,
                        const QString& localName);

}  // namespace vorlen
