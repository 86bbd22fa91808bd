/*
 * Names a seat from names; a seat outside the list gets a generic localised player name.
 */
#include "app/game/views/match_summary_view.h"

#include "app/l10n/app_localizations.h"

namespace vorlen {

QString MatchSummaryView::nameOf(int seat) const {
    if (seat >= 0 && seat < static_cast<int>(names.size())) return names[seat];
    return tr2(u"Joueur", u"لاعب");
}

}  // namespace vorlen
