/*
 * Falls back to the localized word for player when the name is blank.
 */
#include "app/ui/community/player_names.h"

#include "app/l10n/app_localizations.h"

namespace vorlen {

QString friendShownName(const QString& displayName) {
    return displayName.trimmed().isEmpty() ? tr2(u"Joueur", u"لاعب") : displayName;
}

}  // namespace vorlen
