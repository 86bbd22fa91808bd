#pragma once

#include "app/l10n/app_localizations.h"

namespace vorlen {

// The French or the Arabic localisation, alive for the whole run: for pictures made on another
// thread, which may not read the application's current one.
inline const AppLocalizations& fixedLocalizations(bool french) {
    static const AppLocalizationsFr fr;
    static const AppLocalizationsAr ar;
    return french ? static_cast<const AppLocalizations&>(fr) : ar;
}

}  // namespace vorlen
