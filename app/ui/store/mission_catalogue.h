#pragma once

#include <QString>

#include <optional>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/icons.h"

namespace vorlen {

// A mission the application knows: its id, its title in both languages and its icon. The
// server decides progress and rewards; an id outside the catalogue is not shown.
struct MissionItem {
    const char* id;
    const char16_t* french;
    const char16_t* arabic;
    Icon icon;

    QString title(const AppLocalizations& l10n) const { return tr2(l10n, french, arabic); }
};

// The catalogue entry of `id`, matched exactly; nothing for any other id.
std::optional<MissionItem> missionMeta(const QString& id);

}  // namespace vorlen
