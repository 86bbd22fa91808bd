/*
 * Lists the tables being played and keeps polling them. The constructor wires the refresh button,
 * the list's pull and a timer every kPollMs to refresh(), which marks the screen signed out
 * without a session and otherwise loads the tables through a loader that keeps shown tables
 * through any failure; polls load silently. sync() shows the signed-out error, the loader's state,
 * the empty note or the cards, rebuilding cards only when the language, theme or tables changed. A
 * card's click pushes the online game page for its table and refreshes silently on return if the
 * screen is still shown.
 */
#include "app/ui/live/live_tables_screen.h"

#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_list_page.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/live/live_table_card.h"
#include "app/ui/routes.h"

namespace vorlen {

LiveTablesScreen::LiveTablesScreen(const AppScope& scope, QWidget* parent)
    : Screen(scope, parent),
      // An answer's text is shown as it came; the tables shown stay through any failure.
      _load(*this, "live tables", {[] {
          return tr2(u"Impossible de charger les parties — vérifiez votre connexion.",
                     u"تعذّر جلب المباريات — تحقّق من الاتّصال.");
      }},
            ScreenLoader::Keep::Always),
      _page(nullptr),
      _refresh(new IconButton(Icon::refresh)) {
    setObjectName(QStringLiteral("LiveTablesScreen"));
    _refresh->setObjectName(QStringLiteral("liveTables.refresh"));
    _refresh->setColor(&VorlenTheme::textSecondary);
    // The refresh button is handed to the page.
    _page = new StateListPage(_refresh);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(_page);
    connect(_refresh, &QAbstractButton::clicked, this,
            [this] { spawn(refresh(), "live tables refresh"); });
    connect(_page->list(), &ListView::refreshRequested, this,
            [this] { spawn(pulled(), "live tables pull"); });
    if (scope.session) depend(scope.session);
    spawn(refresh(), "live tables refresh");
    // Each poll loads silently.
    every(kPollMs, [this] { spawn(refresh(true), "live tables poll"); });
}

QList<LiveTableCard*> LiveTablesScreen::cards() const {
    return _page->list()->findChildren<LiveTableCard*>();
}

QCoro::Task<> LiveTablesScreen::refresh(bool silent) {
    SessionController* session = scope().session;
    // Checked again on every refresh, so a sign-in shows tables from the next refresh or poll.
    _signedOut = !session || !session->session();
    if (_signedOut) {
        scheduleSync();
        co_return;
    }
    auto loading = _load.load(
        scope().apiClient().liveTables(),
        [this](QList<LiveTableView> tables) {
            _tables = std::move(tables);
            scheduleSync();
        },
        silent ? ScreenLoader::Attempt::Silent : ScreenLoader::Attempt::Shown);
    // Awaited so that pulled() and watch() can wait for the answer.
    co_await std::move(loading);
}

QCoro::Task<> LiveTablesScreen::pulled() {
    // Taken before the wait: the screen may be gone when the refresh ends.
    const StillShown shown(this);
    co_await refresh();
    // The list is touched only if the screen is still shown.
    if (shown) _page->list()->setRefreshing(false);
}

QCoro::Task<> LiveTablesScreen::watch(LiveTableView table) {
    SessionController* session = scope().session;
    // Without a session there is nothing to watch with.
    if (!session || !session->session()) co_return;
    const StillShown shown(this);
    co_await scope().navigator->push(
        makeOnlineGamePage(scope(), *session->session(), std::nullopt, table.tableId));
    // On return from the game page the list is loaded again silently.
    if (shown) co_await refresh(true);
}

void LiveTablesScreen::rebuildCards() {
    ListView* list = _page->list();
    list->clear();
    // Cards are made as they scroll into view: a poll of any length costs what is shown.
    list->addItemsAsShown(_tables.size(), [this, tables = _tables](qsizetype i) -> QWidget* {
        const LiveTableView& table = tables[i];
        auto* card = new LiveTableCard(table);
        connect(card, &QAbstractButton::clicked, this,
                [this, table] { spawn(watch(table), "live table watch"); });
        return card;
    });
}

void LiveTablesScreen::sync() {
    _page->topBar()->setTitle(tr2(u"Matchs en direct", u"مباريات حيّة"));
    _refresh->setLabel(tr2(u"Actualiser", u"تحديث"));
    StateView* body = _page->body();
    if (_signedOut) {
        body->showError(
            tr2(u"Connectez-vous pour regarder les parties.", u"سجّل الدخول لمشاهدة المباريات."), {},
            Icon::wifiOff);
        return;
    }
    // The last argument tells the loader whether tables are already on show.
    if (_load.showPending(body, {}, Icon::wifiOff, !_tables.isEmpty())) return;
    if (_tables.isEmpty()) {
        // This note exists in Arabic only and reads the same in both languages.
        body->showEmpty(
            QStringLiteral(u"لا مباريات جاريةً الآن.\nعُد بعد قليل — أو ابدأ واحدةً بنفسك!"), {},
            Icon::visibility);
        return;
    }
    const QString key = tr2(u"fr", u"ar") + u'|' + theme().name;
    // Comparing the tables as well means a poll with an unchanged list leaves the cards as they
    // are.
    if (key != _builtFor || _tables != _builtTables) {
        rebuildCards();
        _builtFor = key;
        _builtTables = _tables;
    }
    body->showContent();
}

}  // namespace vorlen
