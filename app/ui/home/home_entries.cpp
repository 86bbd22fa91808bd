/*
 * Holds the one table behind the home screen. Each row ties an entry to its place, icon, French
 * and Arabic titles, account requirement and a route that opens its page through a HomeRouter.
 * homeEntries hands the table out in display order, and the home screen builds its cards and
 * navigation from it. homeEntry finds one row by scanning. Routes are captureless function
 * pointers, so all their context comes from the router passed at call time. The profile and
 * notifications routes hand their screens callbacks that hold that router by reference, so the
 * router must outlive those screens.
 */
#include "app/ui/home/home_entries.h"

#include <QtGlobal>

#include <array>

#include "app/ui/game/game_page.h"
#include "app/ui/kit/scope.h"
#include "app/ui/routes.h"

namespace vorlen {
namespace {

using Place = HomePlace;

// Cards first, then the navigation, then the player bar's buttons; each group in the order it
// shows.
constexpr std::array kHomeEntryRows = {
    HomeEntryRow{HomeEntry::quickPlay, Place::primaryCard, Icon::style, u"Partie rapide",
                 u"لعب سريع", false,
                 [](HomeRouter& r) { r.push(new GamePage(r.scope(), *r.scope().sounds)); }},
    HomeEntryRow{HomeEntry::playOnline, Place::primaryCard, Icon::publicGlobe, u"Jouer en ligne",
                 u"اللعب أونلاين", false, [](HomeRouter& r) { r.playOnline(); }},
    HomeEntryRow{HomeEntry::vip, Place::card, Icon::workspacePremium, u"VIP", u"VIP", true,
                 [](HomeRouter& r) { r.push(makeVipScreen(r.scope(), *r.scope().session)); }},
    HomeEntryRow{HomeEntry::missions, Place::card, Icon::checklist, u"Missions", u"المهامّ", true,
                 [](HomeRouter& r) { r.push(makeMissionsScreen(r.scope(), *r.scope().session)); }},
    HomeEntryRow{
        HomeEntry::tournaments, Place::card, Icon::emojiEvents, u"Tournois", u"البطولات", true,
        [](HomeRouter& r) { r.push(makeTournamentsScreen(r.scope(), kTournamentsPollEvery)); }},
    HomeEntryRow{HomeEntry::liveTables, Place::card, Icon::liveTv, u"Matchs en direct",
                 u"مباريات حيّة", true,
                 [](HomeRouter& r) { r.push(makeLiveTablesScreen(r.scope())); }},
    HomeEntryRow{HomeEntry::home, Place::nav, Icon::home, u"Accueil", u"الرئيسية", false, nullptr},
    HomeEntryRow{HomeEntry::leaderboard, Place::nav, Icon::leaderboard, u"Classement", u"التصنيف",
                 false, [](HomeRouter& r) { r.push(makeLeaderboardScreen(r.scope())); }},
    HomeEntryRow{HomeEntry::store, Place::nav, Icon::shoppingCart, u"Boutique", u"المتجر", false,
                 [](HomeRouter& r) { r.push(makeStoreScreen(r.scope(), *r.scope().session)); }},
    HomeEntryRow{HomeEntry::friends, Place::nav, Icon::group, u"Amis", u"الأصدقاء", false,
                 [](HomeRouter& r) { r.push(makeFriendsScreen(r.scope())); }},
    HomeEntryRow{HomeEntry::about, Place::nav, Icon::info, u"À propos", u"حول اللعبة", false,
                 [](HomeRouter& r) { r.push(makeAboutScreen(r.scope())); }},
    HomeEntryRow{
        HomeEntry::profile, Place::playerBar, Icon::accountCircle, u"", u"", false,
        [](HomeRouter& r) { r.push(makeProfileScreen(r.scope(), [&r] { r.pushAuth(); })); }},
    HomeEntryRow{HomeEntry::notifications, Place::playerBar, Icon::notifications, u"", u"", false,
                 [](HomeRouter& r) {
                     // The notifications screen gets a callback that forwards the chosen
                     // notification to the router, which decides where it leads.
                     r.push(makeNotificationsScreen(
                         r.scope(), [&r](const AppNotification& n) { r.openNotification(n); }));
                 }},
    HomeEntryRow{HomeEntry::settings, Place::playerBar, Icon::settings, u"", u"", false,
                 [](HomeRouter& r) { r.push(makeSettingsScreen(r.scope())); }},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run and copies nothing.
std::span<const HomeEntryRow> homeEntries() {
    return kHomeEntryRows;
}

// Every HomeEntry value has a row: 14 enum values and 14 rows, so the scan always returns the
// first matching row. An enum value added without a row would fall through to Q_UNREACHABLE.
const HomeEntryRow& homeEntry(HomeEntry entry) {
    for (const HomeEntryRow& row : kHomeEntryRows) {
        if (row.entry == entry) return row;
    }
    Q_UNREACHABLE();
}

}  // namespace vorlen
