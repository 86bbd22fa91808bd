#include "app/ui/competition/tournaments_screen.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

#include <utility>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/net/tournaments/tournament_errors.h"
#include "app/session/session_controller.h"
#include "app/ui/competition/bracket_model.h"
#include "app/ui/competition/bracket_view.h"
#include "app/ui/competition/tournament_sections.h"
#include "app/ui/competition/tournament_sheets.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_column.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/still_shown.h"

namespace vorlen {

namespace {

Q_LOGGING_CATEGORY(lcTournaments, "vorlen.tournaments")

constexpr qint64 kTickMs = 1000;
constexpr qint64 kMessageMs = 4000;
constexpr int kMaxListWidth = 760;
// Cards made at a time: a few more than the tallest window shows.
constexpr int kCardBatch = 8;

QString connectionText() {
    return tr2(u"Connexion au serveur impossible", u"تعذّر الاتصال بالخادم");
}

// What a failed load or action says: the code's text, or the connection text when no answer
// came or the answer could not be read.
QString failureText(const std::exception& error) {
    if (const auto* api = dynamic_cast<const ApiException*>(&error))
        return api->status() == 0 ? connectionText() : tournamentErrorText(api->error());
    qCWarning(lcTournaments) << "unreadable answer:" << error.what();
    return connectionText();
}

// A load's failure: the code's text for an answer, the connection text for none or for an
// answer that could not be read.
LoadTexts loadTexts() {
    LoadTexts texts{connectionText};
    texts.answer = [](int status, const QString& word) {
        return status == 0 ? connectionText() : tournamentErrorText(word);
    };
    return texts;
}

// The session's balance read again, after a fee paid, refunded or refused.
void readWallet(SessionController* session) {
    if (session) spawn(session->refreshWallet(), "wallet after a tournament action");
}

}  // namespace

TournamentsScreen::TournamentsScreen(const AppScope& scope, std::chrono::milliseconds pollEvery,
                                     QWidget* parent)
    : Screen(scope, parent),
      _pollEvery(pollEvery),
      // A failed poll changes nothing; the state shown stays through any failure.
      _load(*this, "tournament", loadTexts(), ScreenLoader::Keep::Always),
      _top(new SimpleTopBar),
      _body(nullptr),
      _list(new ListView),
      _change([this] { return readState(); }, {},
              [this] {
                  _busy = false;
                  readWalletIfMoved();
                  scheduleSync();
                  tell(tr2(u"L'action n'a pas pu être confirmée — le tournoi est à jour",
                           u"تعذّر تأكيد العملية — البطولة الآن محدَّثة"));
              }) {
    setObjectName(QStringLiteral("TournamentsScreen"));
    _list->setRefreshable(false);
    // The room of the list's own margins and of each card's.
    _list->setColumnMargins(QMargins(28, 14, 28, 22), 20);
    auto* centred = new QWidget;
    centred->setLayout(centredRow(_list, kMaxListWidth));
    _body = new StateView(centred);
    auto* column = pageColumn(this);
    column->addWidget(_top);
    column->addWidget(_body, 1);
    connect(_body, &StateView::retry, this, [this] { spawn(refresh(false), "tournaments load"); });
    if (scope.session) {
        connect(scope.session, &Observable::changed, this, [this] {
            setUp();
            scheduleSync();
        });
    }
    setUp();
}

TournamentsScreen::~TournamentsScreen() = default;

void TournamentsScreen::setUp() {
    SessionController* session = scope().session;
    _signedIn = session && session->signedIn();
    if (!_state && _load.phase() != ScreenLoader::Phase::Failed)
        spawn(refresh(false), "tournaments load");
    if (!_poll.active()) {
        _poll = Scheduler::instance().every(_pollEvery.count(), [this] {
            if (left()) return;
            // While an action is not checked, the poll is its read-back.
            if (_change.unknown()) {
                _change.checkAgain();
            } else {
                spawn(refresh(true), "tournaments poll");
            }
        });
    }
}

void TournamentsScreen::preview(std::optional<TournamentState> state,
                                std::optional<QString> error) {
    _previewing = true;
    if (error) _load.showFailure(*error);
    if (state) apply(std::move(*state));
    scheduleSync();
}

void TournamentsScreen::armTicker() {
    _ticker.cancel();
    // At 0 a tick would change nothing: no timer wakes the window for it.
    if (!_countdown || *_countdown <= 0 || left()) return;
    _ticker = Scheduler::instance().every(kTickMs, [this] { tick(); });
}

void TournamentsScreen::tick() {
    if (!_countdown || *_countdown <= 0 || left()) {
        _ticker.cancel();
        return;
    }
    _countdown = *_countdown - 1;
    if (*_countdown == 0) _ticker.cancel();
    if (_countdownLine) _countdownLine->setText(cupCountdownText(*_countdown));
}

void TournamentsScreen::apply(TournamentState state) {
    _countdown = state.endsInSeconds;
    _state = std::move(state);
    armTicker();
    scheduleSync();
}

void TournamentsScreen::updateCountdowns() {
    if (_countdownLine && _countdown) _countdownLine->setText(cupCountdownText(*_countdown));
    const QList<EventView>& events = _shown->state.events;
    for (qsizetype i = 0; i < _eventCountdowns.size() && i < events.size(); ++i)
        if (ElidedLabel* line = _eventCountdowns[i])
            line->setText(eventStartText(events[i].startsInSeconds));
}

QCoro::Task<> TournamentsScreen::refresh(bool silent) {
    if (!_signedIn) co_return;
    auto loading = _load.load(
        scope().apiClient().tournament(),
        [this](TournamentState state) { apply(std::move(state)); },
        silent ? ScreenLoader::Attempt::Quiet : ScreenLoader::Attempt::Shown);
    co_await std::move(loading);
}

void TournamentsScreen::act(Action action, Diamonds diamonds) {
    spawn(runAct(std::move(action), diamonds), "tournament action");
}

QCoro::Task<> TournamentsScreen::runAct(Action action, Diamonds diamonds) {
    if (!_signedIn || _busy || _change.unknown()) co_return;
    const ApiClient& api = scope().apiClient();
    const QPointer<SessionController> session = scope().session;
    const StillShown shown(this);
    _busy = true;
    _walletToRead = diamonds == Diamonds::mayMove;
    scheduleSync();
    // An action whose answer was lost may have been applied: the state is read again before
    // the user can act a second time.
    auto acting = _change.settle(action(api), "tournament action");
    Settled<TournamentState> end = co_await std::move(acting);
    if (!shown) {
        // Nothing reads the tournament back any more; the balance is read all the same.
        if (diamonds == Diamonds::mayMove) readWallet(session);
        co_return;
    }
    // A fee paid, refunded or refused: the balance is read once the outcome is known (an
    // outcome still unknown reads it with the tournament, later).
    if (!_change.unknown()) readWalletIfMoved();
    std::optional<QString> failure;
    if (end.value) {
        apply(std::move(*end.value));
    } else if (!outcomeUnknown(end.failure)) {
        try {
            std::rethrow_exception(end.failure);
        } catch (const std::exception& error) {
            failure = failureText(error);
        }
    } else if (_change.unknown()) {
        // Busy until a read tells.
        tell(tr2(u"L'action n'a pas pu être confirmée — le tournoi n'a pas pu être vérifié",
                 u"تعذّر تأكيد العملية — وتعذّر التحقّق من البطولة"));
        co_return;
    } else {
        co_return;  // read back: the outcome has said so
    }
    _busy = false;
    scheduleSync();
    if (failure) tell(*failure);
}

void TournamentsScreen::readWalletIfMoved() {
    if (std::exchange(_walletToRead, false)) readWallet(scope().session);
}

QCoro::Task<bool> TournamentsScreen::readState() {
    const StillShown shown(this);
    bool read = false;
    auto loading = _load.load(
        scope().apiClient().tournament(),
        [this, &read](TournamentState state) {
            read = true;
            apply(std::move(state));
        },
        ScreenLoader::Attempt::Quiet);
    co_await std::move(loading);
    co_return shown&& read;
}

void TournamentsScreen::tell(const QString& text) {
    Messenger::of(this).bar(text, kMessageMs, false);
}

void TournamentsScreen::pickPartner(std::optional<QString> eventId) {
    spawn(runPickPartner(std::move(eventId)), "tournament partner");
}

QCoro::Task<> TournamentsScreen::runPickPartner(std::optional<QString> eventId) {
    if (!_signedIn) co_return;
    const ApiClient& api = scope().apiClient();
    const StillShown shown(this);
    std::optional<FriendLists> lists;
    try {
        lists = co_await api.friends();
    } catch (const std::exception& error) {
        if (!dynamic_cast<const ApiException*>(&error))
            qCWarning(lcTournaments) << "unreadable friends:" << error.what();
    }
    if (!shown) co_return;
    if (!lists) {
        tell(tr2(u"Impossible de charger les amis", u"تعذّر جلبُ الأصدقاء"));
        co_return;
    }
    QList<FriendPlayer> friends = lists->friends;
    const std::optional<QString> picked =
        co_await pickPartnerSheet(Navigator::of(this), std::move(friends));
    if (!picked || !shown) co_return;
    const QString playerId = *picked;
    // Named first: a temporary inside co_await is destroyed twice by GCC 12.
    Action invite = [playerId, eventId](const ApiClient& client) {
        return client.tournamentInvite(playerId, eventId);
    };
    co_await runAct(std::move(invite), Diamonds::kept);
}

void TournamentsScreen::cancelEvent(EventView event) {
    spawn(runCancelEvent(std::move(event)), "tournament cancel");
}

QCoro::Task<> TournamentsScreen::runCancelEvent(EventView event) {
    const StillShown shown(this);
    ConfirmText text{
        tr2(u"Annuler « %1 » ?", u"إلغاء «%1»؟").arg(event.title),
        tr2(u"Les mises des %1 inscrits sont intégralement remboursées. Les 50💎 de création ne "
            u"le sont pas.",
            u"تُردُّ رسومُ المسجّلين (%1) كاملةً. رسمُ الإنشاء (50💎) لا يعود.")
            .arg(event.players),
        tr2(u"Retour", u"تراجُع"), tr2(u"Annuler le tournoi", u"ألغِ المسابقة")};
    const std::optional<bool> yes =
        co_await confirm(Navigator::of(this), text, ConfirmLook::danger);
    if (!yes.value_or(false) || !shown) co_return;
    const QString id = event.id;
    Action cancel = [id](const ApiClient& client) { return client.tournamentCancelEvent(id); };
    co_await runAct(std::move(cancel), Diamonds::mayMove);
}

void TournamentsScreen::createEvent() {
    spawn(runCreateEvent(), "tournament create");
}

QCoro::Task<> TournamentsScreen::runCreateEvent() {
    const StillShown shown(this);
    const std::optional<NewEvent> event = co_await openCreateEventSheet(Navigator::of(this));
    if (!event || !shown) co_return;
    const NewEvent values = *event;
    Action create = [values](const ApiClient& client) {
        return client.tournamentCreateEvent(values.title, values.startsAt, values.entryFee,
                                            values.teams);
    };
    co_await runAct(std::move(create), Diamonds::mayMove);
}

void TournamentsScreen::enterTable(TournamentTable table) {
    spawn(runEnterTable(std::move(table)), "tournament table");
}

QCoro::Task<> TournamentsScreen::runEnterTable(TournamentTable table) {
    SessionController* session = scope().session;
    if (!session || !session->session()) co_return;
    const TableJoin join{table.code, int(table.seat)};
    QWidget* page = _openTable ? _openTable(*session->session(), join)
                               : makeOnlineGamePage(scope(), *session->session(), join);
    const StillShown shown(this);
    co_await Navigator::of(this).push(page);
    if (!shown) co_return;
    co_await refresh(true);
}

void TournamentsScreen::sync() {
    _top->setTitle(tr2(u"Tournois", u"البطولات"));
    if (!signedIn()) {
        forgetList();
        _body->showEmpty(
            tr2(u"Connectez-vous pour participer aux tournois", u"سجّل الدخول للمشاركة في البطولات"),
            {}, Icon::login);
        return;
    }
    if (_load.showPending(_body, tr2(u"Réessayer", u"إعادة المحاولة"), Icon::errorOutline,
                          _state.has_value())) {
        forgetList();
        return;
    }
    _body->showContent();
    showList();
}

void TournamentsScreen::forgetList() {
    // The list makes its cards from what is shown: it goes with it, or a taller window would
    // have it make cards of a list no longer there.
    _shown.reset();
    _list->clear();
}

void TournamentsScreen::showList() {
    const TournamentState& state = *_state;
    const bool french = AppText::current().isFrench();
    QList<TournamentItem> items = tournamentItems(state);
    if (_shown && _shown->items == items && _shown->french == french &&
        _shown->theme == theme().name) {
        // Mostly a poll answers what is shown already: nothing is built and nothing repainted
        // but the seconds that count down.
        const bool busyChanged = _shown->busy != _busy;
        const TournamentState before = std::exchange(_shown->state, state);
        _shown->busy = _busy;
        for (qsizetype i = 0; i < _shown->made.size(); ++i) {
            const TournamentItem& item = items[i];
            if (looksTheSame(item, before, state) && !(busyChanged && hasActions(item))) continue;
            QWidget* now = buildItem(item);
            _list->replaceItem(_shown->made[i], now);
            _shown->made[i] = now;
        }
        updateCountdowns();
        return;
    }
    _list->clear();
    _countdownLine = nullptr;
    _eventCountdowns = QList<QPointer<ElidedLabel>>(state.events.size());
    _shown = ShownList{state, _busy, french, theme().name, std::move(items), {}};
    // A list of any length costs what is in view: the rest is made as it is scrolled to.
    _list->addItemsAsShown(
        _shown->items.size(), [this](qsizetype place) { return makeItem(place); }, kCardBatch);
    // The first sections take their heights now, not a turn later.
    _list->widget()->layout()->activate();
}

QWidget* TournamentsScreen::makeItem(qsizetype place) {
    QWidget* widget = buildItem(_shown->items[place]);
    _shown->made.append(widget);
    return widget;
}

QWidget* TournamentsScreen::buildItem(const TournamentItem& item) {
    using Kind = TournamentItem::Kind;
    const TournamentState& state = _shown->state;
    switch (item.kind) {
        case Kind::champions:
            return championsCard(state);
        case Kind::invite:
            return inviteBanner(*this, state);
        case Kind::enterTop:
        case Kind::enterBelow:
            return enterTableButton(*this, *state.myTable);
        case Kind::event: {
            QWidget* card = eventCard(*this, state.events[item.event]);
            _eventCountdowns[item.event] =
                card->findChild<ElidedLabel*>(QStringLiteral("event.countdown"));
            return card;
        }
        case Kind::create:
            return createEventCard(*this);
        case Kind::bracket:
            return bracketSection(buildBracket(state.bracket, state.roundsInfo));
        case Kind::cup:
            return registrationCard(*this, state, _countdown, _countdownLine);
    }
    return nullptr;
}

}  // namespace vorlen
