/*
 * Builds the full ordered list of gallery entries once: the splash, settings, about and rules
 * entries defined here, then each area's registration functions in a fixed order. The settings
 * helper stores a name and support contacts so those pictures look filled, while the variant
 * entries leave them out.
 */
#include "app/settings/app_settings.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/settings/about_screen.h"
#include "app/ui/settings/language_sheet.h"
#include "app/ui/settings/name_dialog.h"
#include "app/ui/settings/rules_screen.h"
#include "app/ui/settings/settings_screen.h"
#include "app/ui/settings/support_section.h"
#include "app/ui/settings/theme_sheet.h"
#include "app/ui/splash/splash_screen.h"
#include "tools/gallery/account_pages.h"
#include "tools/gallery/community_pages.h"
#include "tools/gallery/competition_pages.h"
#include "tools/gallery/gallery.h"
#include "tools/gallery/home_pages.h"
#include "tools/gallery/kit_pages.h"
#include "tools/gallery/online_pages.h"
#include "tools/gallery/profile_pages.h"
#include "tools/gallery/store_pages.h"
#include "tools/gallery/table_pages.h"

namespace vorlen::gallery {

namespace {

// The settings page with the support contacts a back end would give, and a name stored.
SettingsScreen* settingsPage(AppFrame& f) {
    // The name is stored in the scope's settings before the screen is built.
    f.scope().settings->setName(QStringLiteral("Sidi Ahmed"));
    auto* page = new SettingsScreen(f.scope());
    f.navigator().setRoot(page);
    page->support()->setContacts({QStringLiteral("aide@vorlen.mr"), QStringLiteral("22236123456")});
    return page;
}

}  // namespace

// The entries of the areas that keep their own gallery file, one line per area.
std::vector<Entry> withAreaPages(std::vector<Entry> list) {
    // Entries are rendered in list order, so this order is the gallery's order. Some functions
    // append in place and others take and return the list.
    appendHomePages(list);
    addKitPages(list);
    appendAccountPages(list);
    appendCommunityEntries(list);
    list = withProfilePages(std::move(list));
    addCompetitionPages(list);
    addStorePages(list);
    addTablePages(list);
    return addOnlinePages(std::move(list));
}

const std::vector<Entry>& entries() {
    // A function-local static: the list is built on the first call and the same list is returned
    // afterwards.
    static const std::vector<Entry> list = withAreaPages({
        {"splash", [](AppFrame& f) { f.navigator().setRoot(new SplashScreen); }},
        {"settings", [](AppFrame& f) { settingsPage(f); }},
        {"settings_no_support",
         [](AppFrame& f) { f.navigator().setRoot(new SettingsScreen(f.scope())); }},
        {"settings_name",
         [](AppFrame& f) {
             settingsPage(f);
             editName(f.navigator(), *f.scope().settings);
         }},
        {"settings_language",
         [](AppFrame& f) {
             settingsPage(f);
             pickLanguage(f.navigator(), *f.scope().settings);
         }},
        {"theme_sheet", [](AppFrame& f) { showThemeSheet(settingsPage(f)); }},
        {"about", [](AppFrame& f) { f.navigator().setRoot(new AboutScreen(f.scope())); }},
        {"about_no_icon",
         [](AppFrame& f) {
             f.navigator().setRoot(new AboutScreen(f.scope(), nullptr, QStringLiteral("none.png")));
         }},
        {"rules", [](AppFrame& f) { f.navigator().setRoot(new RulesScreen(f.scope())); }},
    });
    return list;
}

}  // namespace vorlen::gallery
