/*
 * Takes a snapshot of a signed-in session for the profile: player, stats, VIP as the presence of
 * an end date, diamonds, owned gifts and honours. The wallet counts as checked unless the session
 * has an unknown change.
 */
#include "app/ui/profile/profile_view.h"

#include "app/l10n/app_localizations.h"
#include "app/session/session_controller.h"

namespace vorlen {

std::optional<ProfileView> ProfileView::of(const SessionController& session) {
    if (!session.session()) return std::nullopt;
    return ProfileView{session.session()->player, session.stats(),  session.vipUntil().has_value(),
                       session.diamonds(),        session._owned(), session.honors(),
                       !session.changeUnknown()};
}

QString ProfileView::name() const {
    return player.displayName.isEmpty() ? tr2(u"Joueur", u"اللاعب") : player.displayName;
}

}  // namespace vorlen
