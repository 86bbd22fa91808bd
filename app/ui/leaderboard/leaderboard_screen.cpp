#include "app/ui/leaderboard/leaderboard_screen.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/layout/simple_top_bar.h"
#include "app/ui/layout/state_list_page.h"
#include "app/ui/leaderboard/leader_podium.h"
#include "app/ui/leaderboard/leader_row.h"
#include "app/ui/players/board_honors.h"

Q_LOGGING_CATEGORY(lcLeaderboard, "vorlen.leaderboard")

namespace vorlen {

namespace {

HonorsBoard honorsOf(const AppScope& scope) {
    return scope.session ? scope.session->honors() : HonorsBoard{};
}

// Changes whenever the rows would be drawn differently.
QString rowsKey(const AppScope& scope, const VorlenTheme& theme) {
    const HonorsBoard board = honorsOf(scope);
    QString key = tr2(u"fr", u"ar") + u'|' + theme.name;
    for (auto it = board.titles.cbegin(); it != board.titles.cend(); ++it) {
        key += u'|' + it.key() + u'=' + it.value().join(u',');
    }
    for (const HonorCategoryBoard& category : board.categories) {
        key += u'|' + category.id + u'=' + category.title;
    }
    return key;
}

}  // namespace

LeaderboardScreen::LeaderboardScreen(const AppScope& scope, QWidget* parent)
    : Screen(scope, parent), _page(new StateListPage) {
    setObjectName(QStringLiteral("LeaderboardScreen"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(_page);
    _page->body()->useOutlinedRetry();
    connect(_page->body(), &StateView::retry, this, &LeaderboardScreen::reload);
    // The pull only starts a new load: the body's spinner shows until the answer.
    connect(_page->list(), &ListView::refreshRequested, this, [this] {
        _page->list()->setRefreshing(false);
        reload();
    });
    if (scope.session) depend(scope.session);
    reload();
}

LeaderboardScreen::~LeaderboardScreen() = default;

const ApiClient& LeaderboardScreen::api() {
    if (!_api) _api = std::make_unique<ApiClient>(scope().apiConfig());
    return *_api;
}

void LeaderboardScreen::reload() {
    _phase = Phase::Loading;
    scheduleSync();
    spawn(load(++_attempt), "leaderboard load");
}

QCoro::Task<> LeaderboardScreen::load(quint64 attempt) {
    const StillShown shown(this);
    try {
        QList<LeaderEntry> entries = co_await api().leaderboard();
        if (!shown || attempt != _attempt) co_return;
        _entries = std::move(entries);
        _phase = Phase::Loaded;
        _builtFor.clear();
    } catch (const ApiException& e) {
        if (!shown || attempt != _attempt) co_return;
        _apiError = e.error();
        _phase = Phase::Failed;
    } catch (const std::exception& e) {
        // A reply that cannot be read: the screen's own text, never a spinner left running.
        qCWarning(lcLeaderboard) << "leaderboard failed:" << e.what();
        if (!shown || attempt != _attempt) co_return;
        _apiError.reset();
        _phase = Phase::Failed;
    }
    scheduleSync();
}

QList<LeaderRow*> LeaderboardScreen::rows() const {
    return _page->list()->findChildren<LeaderRow*>();
}

void LeaderboardScreen::rebuildList() {
    ListView* list = _page->list();
    list->clear();
    _podium = nullptr;
    qsizetype first = 0;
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
    switch (_phase) {
        case Phase::Loading:
            body->showLoading();
            return;
        case Phase::Failed:
            body->showError(_apiError.value_or(
                                tr2(u"Impossible de charger le classement", u"تعذّر جلب التصنيف")),
                            retry, Icon::cloudOff);
            return;
        case Phase::Loaded:
            break;
    }
    if (_entries.isEmpty()) {
        body->showEmpty(tr2(u"Pas encore de classement — jouez en ligne pour y figurer.",
                            u"لا تصنيف بعد — العب مباريات أونلاين لتظهر هنا."),
                        retry, Icon::leaderboard);
        return;
    }
    const QString key = rowsKey(scope(), theme());
    if (key != _builtFor) {
        rebuildList();
        _builtFor = key;
    }
    body->showContent();
}

}  // namespace vorlen
