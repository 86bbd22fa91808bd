/*
 * Loads the ranking through the screen's loader and turns it into a list. reload() starts a load
 * whose answer replaces _entries, clears _builtFor and schedules sync(). sync() sets the title,
 * lets the loader show its state, shows the empty note for no entries, and rebuilds the list only
 * when rowsKey differs from the key it was last built for, so a change of language, theme or
 * honours rebuilds while repeat syncs reuse the rows. rebuildList puts the podium first when there
 * are three entries or more and lets the list make the other rows lazily.
 */
#include "app/ui/leaderboard/leaderboard_screen.h"

#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_list_page.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/leaderboard/leader_podium.h"
#include "app/ui/leaderboard/leader_row.h"
#include "app/ui/players/board_honors.h"

namespace vorlen {

namespace {

HonorsBoard honorsOf(const AppScope& scope) {
    // Without a session the board is empty, so rows show no honours.
    return scope.session ? scope.session->honors() : HonorsBoard{};
}

// Changes whenever the rows would be drawn differently.
QString rowsKey(const AppScope& scope, const VorlenTheme& theme) {
    const HonorsBoard board = honorsOf(scope);
    // tr2 picks "fr" or "ar", so the key starts with the language and then the theme's name.
    QString key = tr2(u"fr", u"ar") + u'|' + theme.name;
    for (auto it = board.titles.cbegin(); it != board.titles.cend(); ++it) {
        // Each player's titles are joined, so any change in a title list changes the key.
        key += u'|' + it.key() + u'=' + it.value().join(u',');
    }
    for (const HonorCategoryBoard& category : board.categories) {
        key += u'|' + category.id + u'=' + category.title;
    }
    return key;
}

}  // namespace

LeaderboardScreen::LeaderboardScreen(const AppScope& scope, QWidget* parent)
    : Screen(scope, parent),
      _page(new StateListPage),
      // An answer's text is shown as it came; a reply that cannot be read has the screen's own.
      _load(*this, "leaderboard load",
            {[] { return tr2(u"Impossible de charger le classement", u"تعذّر جلب التصنيف"); }}) {
    setObjectName(QStringLiteral("LeaderboardScreen"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(_page);
    _page->body()->useOutlinedRetry();
    // The body's retry button loads again.
    connect(_page->body(), &StateView::retry, this, &LeaderboardScreen::reload);
    // The pull only starts a new load: the body's spinner shows until the answer.
    connect(_page->list(), &ListView::refreshRequested, this, [this] {
        // The list's own pull indicator stops at once; the body's state shows the load instead.
        _page->list()->setRefreshing(false);
        reload();
    });
    if (scope.session) depend(scope.session);
    reload();
}

LeaderboardScreen::~LeaderboardScreen() = default;

void LeaderboardScreen::reload() {
    _load.start(scope().apiClient().leaderboard(), [this](QList<LeaderEntry> entries) {
        _entries = std::move(entries);
        // Clearing the key forces a rebuild even when language, theme and honours are unchanged,
        // since the entries are new.
        _builtFor.clear();
        scheduleSync();
    });
}

QList<LeaderRow*> LeaderboardScreen::rows() const {
    return _page->list()->findChildren<LeaderRow*>();
}

void LeaderboardScreen::rebuildList() {
    ListView* list = _page->list();
    list->clear();
    // Reset so podium() gives nothing when the new list has no podium.
    _podium = nullptr;
    qsizetype first = 0;
    // With fewer than three entries every entry is a row from 0; with five, the podium takes 0 to
    // 2 and rows are made for entries 3 and 4.
    if (_entries.size() >= 3) {
        _podium = new LeaderPodium(_entries);
        list->addItem(_podium);
        first = 3;
    }
    // Rows are made as they scroll into view: a ranking of any length costs what is shown.
    auto honors = std::make_shared<const BoardHonors>(honorsOf(scope()));
    list->addItemsAsShown(_entries.size() - first,
                          [entries = _entries, first, honors](qsizetype i) -> QWidget* {
                              return new LeaderRow(entries[first + i], honors.get());
                          });
}

void LeaderboardScreen::sync() {
    _page->topBar()->setTitle(tr2(u"Classement", u"التصنيف"));
    StateView* body = _page->body();
    const QString retry = tr2(u"Réessayer", u"إعادة المحاولة");
    // When the loader puts the body in its own state, sync stops here.
    if (_load.showPending(body, retry, Icon::cloudOff)) return;
    if (_entries.isEmpty()) {
        body->showEmpty(tr2(u"Pas encore de classement — jouez en ligne pour y figurer.",
                            u"لا تصنيف بعد — العب مباريات أونلاين لتظهر هنا."),
                        retry, Icon::leaderboard);
        return;
    }
    // Recomputed on every sync, so a language or theme change alone is enough to rebuild.
    const QString key = rowsKey(scope(), theme());
    if (key != _builtFor) {
        rebuildList();
        _builtFor = key;
    }
    body->showContent();
}

}  // namespace vorlen
