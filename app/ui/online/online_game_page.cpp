/*
 * Runs one online game on a single page: it opens voice and the table socket, owns the
 * OnlineGameController, and shows one of five stacked stages chosen from the controller's state.
 * Each change in the controller or in voice schedules sync. sync picks the stage, feeds the table
 * its inputs through syncTable, sets each overlay's visibility and text, then calls placeOverlays
 * to position the banners by hand. Presence is paused while the page exists and resumed by its
 * destructor. Chat, player and gift sheets run as spawned coroutines, guarded against the page
 * leaving by QPointer or StillShown.
 */
#include "app/ui/online/online_game_page.h"

#include <QKeyEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "app/core/spawn.h"
#include "app/game/gift_catalogue.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/net/api_client.h"
#include "app/net/api_config.h"
#include "app/net/live/presence_link.h"
#include "app/session/session_controller.h"
#include "app/sfx/sfx.h"
#include "app/ui/community/player_blocking.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_background.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/unconfirmed_change.h"
#include "app/ui/layout/table_stage.h"
#include "app/ui/online/chat_sheet.h"
#include "app/ui/online/gift_sheet.h"
#include "app/ui/online/online_banners.h"
#include "app/ui/online/online_lobby.h"
#include "app/ui/online/online_menu.h"
#include "app/ui/online/online_texts.h"
#include "app/ui/online/player_sheet.h"
#include "app/ui/online/report_block_sheet.h"
#include "app/ui/table/table_canvas.h"
#include "app/voice/voice_controller.h"

namespace vorlen {
namespace {

// Copies one of the controller's four-seat arrays into the vector form that TableInputs takes.
template <typename T>
std::vector<T> listOf(const std::array<T, 4>& seats) {
    return {seats.begin(), seats.end()};
}

}  // namespace

OnlineGamePage::OnlineGamePage(const AppScope& scope, AuthSession session,
                               std::optional<TableJoin> join, std::optional<QString> watchTableId,
                               QWidget* parent)
    : Screen(scope, parent), _openingJoin(join), _session(std::move(session)) {
    setObjectName(QStringLiteral("online.page"));
    // Voice first, then the socket, then the controller that reads it, then the join.
    _voice = std::make_unique<VoiceController>();
    const ApiConfig config = scope.apiConfig();
    auto client = LiveTableClient::connect(config.ws({{QStringLiteral("token"), _session.token}}));
    Sfx* sounds = scope.sounds;
    _controller = std::make_unique<OnlineGameController>(
        std::move(client),
        [sounds](GameSound sound) {
            if (sounds) sounds->play(sound);
        },
        std::move(watchTableId));
    // The join code is sent as soon as the controller exists, before any stage is built; the stage
    // that results appears through the first sync.
    if (join) _controller->joinByCode(join->code, join->seat);

    _stages = new QStackedLayout(this);
    _stages->setContentsMargins(0, 0, 0, 0);
    _menu = new OnlineMenuView(*_controller, [this] { back(); });
    _menuPage = onPageBackground(_menu);
    _lobbyPage = new PageBackground;
    // The layout starts empty; sync adds a lobby view to it only when the lobby stage is reached.
    new QVBoxLayout(_lobbyPage);
    _lobbyPage->layout()->setContentsMargins(0, 0, 0, 0);
    _table = new TableCanvas;
    _tableStage = new TableStage(_table);
    _error = new OnlineErrorView([this] { back(); });
    _errorPage = onPageBackground(_error);
    _spectateLoading = new SpectateLoading;
    _spectatePage = onPageBackground(_spectateLoading);
    for (QWidget* page :
         {_menuPage, _lobbyPage, static_cast<QWidget*>(_tableStage), _errorPage, _spectatePage}) {
        _stages->addWidget(page);
    }
    _table->setGiftOpener(
        [this](int, std::vector<int> targets) { openGiftSheet(std::move(targets)); });

    // Bottom to top, above every stage.
    _watchers = makeWatchersChip(this);
    _standsGift = makeStandsGiftBanner(this);
    _reconnecting = makeReconnectingBanner(this);
    _notice = makeNoticeBanner(this);
    connect(_notice, &OnlineBanner::clicked, this, [this] { _controller->dismissNotice(); });
    _invite = new InviteBanner([this] { _controller->acceptInvite(); },
                               [this] { _controller->dismissInvite(); }, this);

    // Changes are coalesced through scheduleSync rather than each one triggering a sync of its
    // own.
    connect(_controller.get(), &OnlineGameController::changed, this, &Screen::scheduleSync);
    connect(_voice.get(), &Observable::changed, this, &Screen::scheduleSync);
    if (scope.session) depend(scope.session);
    // With no PresenceScope above the page yet, nothing is paused here; changeEvent and showEvent
    // try again once the page has a parent or is shown.
    pausePresence();
    // Runs at once so the first frame already shows the right stage and overlays.
    syncNow();
}

OnlineGamePage::~OnlineGamePage() {
    // Resumes only a link that this page itself paused.
    if (_presence) _presence->resume();
    _voice->dispose();
    // Closes the table socket: leaving the page is how a seated player leaves.
    _controller->dispose();
}

void OnlineGamePage::pausePresence() {
    // _presence is set only after a pause, so each page pauses at most once and the destructor
    // resumes exactly that link.
    if (_presence) return;
    if (PresenceLink* link = PresenceScope::maybeOf(this)) {
        link->pause();
        _presence = link;
    }
}

void OnlineGamePage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ParentChange) pausePresence();
    Screen::changeEvent(event);
}

void OnlineGamePage::showEvent(QShowEvent* event) {
    pausePresence();
    Screen::showEvent(event);
}

void OnlineGamePage::keyPressEvent(QKeyEvent* event) {
    // A match in play is left with the leave button only.
    if (event->key() == Qt::Key_Escape && stage() == Stage::playing && _table->holdsMatch()) {
        event->accept();
        return;
    }
    Screen::keyPressEvent(event);
}

OnlineGamePage::Stage OnlineGamePage::stage() const {
    // Checked in order of precedence: a fatal error wins even over a live snapshot, so an error in
    // mid-match shows the error page rather than the table.
    if (_controller->fatalError()) return Stage::error;
    if (_controller->snapshot()) return Stage::playing;
    if (_controller->lobby()) return Stage::lobby;
    return Stage::menu;
}

QWidget* OnlineGamePage::shownStage() const {
    return _stages->currentWidget();
}

void OnlineGamePage::sync() {
    const Stage now = stage();
    if (now != Stage::lobby && _lobby) {
        // Deferred deletion; the next entry into the lobby stage builds a fresh lobby view.
        _lobby->deleteLater();
        _lobby = nullptr;
    }
    switch (now) {
        case Stage::error:
            _error->setCode(*_controller->fatalError());
            _stages->setCurrentWidget(_errorPage);
            break;
        case Stage::playing:
            syncTable();
            _stages->setCurrentWidget(_tableStage);
            break;
        case Stage::lobby:
        case Stage::menu:
            // A spectator waiting for the table sees the wait page in both the lobby and menu
            // stages, never the menu or the lobby itself.
            if (spectator()) {
                _spectateLoading->retext();
                _stages->setCurrentWidget(_spectatePage);
            } else if (now == Stage::menu) {
                _menu->retext();
                _stages->setCurrentWidget(_menuPage);
            } else {
                if (!_lobby) {
                    _lobby = new OnlineLobbyView(
                        *_controller, [this] { back(); }, scope().apiClient());
                    _lobbyPage->layout()->addWidget(_lobby);
                }
                _lobby->sync();
                _stages->setCurrentWidget(_lobbyPage);
            }
            break;
    }

    // At the table the page's focus is the table's, so the keys reach the hand again whenever
    // a sheet over it closes.
    setFocusPolicy(now == Stage::playing ? Qt::StrongFocus : Qt::NoFocus);
    setFocusProxy(now == Stage::playing ? _table : nullptr);

    const auto& c = *_controller;
    const bool fatal = c.fatalError().has_value();
    // A spectator always sees the count, also at 0; it stays over the result panel too.
    _watchers->setVisible(!fatal && c.snapshot() && (c.watchers() >= 1 || spectator()));
    // The text is refreshed even while the chip is hidden, so it is correct the moment the chip
    // shows.
    _watchers->setText(watchersText(c.watchers(), spectator()));
    _standsGift->setVisible(c.standsGift().has_value());
    if (c.standsGift()) {
        _standsGift->setText(
            standsGiftText(c.standsGiftLabel().value_or(QString()), c.standsGift()->gift));
    }
    _reconnecting->setVisible(c.reconnecting());
    _reconnecting->setText(tr2(u"Reconnexion…", u"إعادة الاتصال…"));
    _notice->setVisible(c.notice().has_value());
    if (c.notice()) _notice->setText(OnlineTexts::noticeText(AppText::current(), *c.notice()));
    _invite->setVisible(c.pendingInvite().has_value());
    if (c.pendingInvite()) _invite->setInvite(*c.pendingInvite());
    // Runs after the visibility changes, because placeOverlays positions only the banners that are
    // visible.
    placeOverlays();
}

void OnlineGamePage::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    placeOverlays();
}

void OnlineGamePage::placeOverlays() {
    // Over the table the banners sit in its portrait frame; elsewhere in the whole page.
    QRect area = rect();
    if (_stages->currentWidget() == _tableStage) {
        area = _tableStage->stageRect().translated(_tableStage->pos());
    }
    // Every language other than French is treated as right-to-left, which moves the chip to the
    // right edge.
    const bool rtl = !AppText::current().isFrench();
    if (_watchers->isVisible()) {
        const QSize size = _watchers->sizeFor(area.width() - 24);
        // For example, with the area from 0 to 399 and a chip 80 wide, right-to-left gives x = 399
        // + 1 − 12 − 80 = 308, and left-to-right gives x = 12.
        const int x = rtl ? area.right() + 1 - 12 - size.width() : area.left() + 12;
        QRect chip(x, area.top() + 52, size.width(), size.height());
        if (_stages->currentWidget() == _tableStage) {
            // Below the leave button when they share a side, with room to tell them apart.
            const QRectF button = _table->leaveButtonRect();
            const QRect leave(_table->mapTo(this, button.topLeft().toPoint()),
                              button.size().toSize());
            constexpr int kApart = 8;
            // The chip is grown by 8 on each side before testing, so a chip that comes within 8
            // pixels of the leave button also moves, to 8 pixels below the button's bottom.
            if (chip.adjusted(-kApart, -kApart, kApart, kApart).intersects(leave))
                chip.moveTop(leave.bottom() + 1 + kApart);
        }
        _watchers->setGeometry(chip);
    }
    // The result panel stands clear of the chip.
    const bool chipOverTable = _watchers->isVisible() && _stages->currentWidget() == _tableStage;
    // When the chip is hidden or off the table, the table receives an empty rect and has nothing
    // to avoid.
    const QRect chip = _watchers->geometry();
    _table->setPageOverlay(chipOverTable
                               ? QRectF(QRect(_table->mapFrom(this, chip.topLeft()), chip.size()))
                               : QRectF());
    if (_standsGift->isVisible()) {
        const QSize size = _standsGift->sizeFor(area.width() - 48);
        // By default the banner's bottom edge sits 120 pixels above the area's bottom.
        int bottom = area.bottom() + 1 - 120;
        // Over the table it stays above the user's own seat, bid bar and hand.
        if (_stages->currentWidget() == _tableStage) {
            // The smaller value wins, so the banner rises when the user's pieces begin above that
            // default line.
            bottom = std::min(bottom,
                              _table->mapTo(this, QPoint(0, int(_table->ownPiecesTop()))).y() - 8);
        }
        _standsGift->setGeometry(area.center().x() - size.width() / 2, bottom - size.height(),
                                 size.width(), size.height());
    }
    // The reconnecting, notice and invite banners share the same top slot, 8 pixels below the
    // area's top; when more than one shows, they overlap.
    const auto topCentre = [&](QWidget* banner, QSize size) {
        banner->setGeometry(area.left() + (area.width() - size.width()) / 2, area.top() + 8,
                            size.width(), size.height());
        banner->raise();
    };
    if (_reconnecting->isVisible())
        topCentre(_reconnecting, _reconnecting->sizeFor(area.width() - 32));
    if (_notice->isVisible()) topCentre(_notice, _notice->sizeFor(area.width() - 32));
    if (_invite->isVisible()) {
        const int width = area.width() - 24;
        topCentre(_invite,
                  {width, _invite->heightForWidth(width) > 0 ? _invite->heightForWidth(width)
                                                             : _invite->sizeHint().height()});
    }
    // This raise order puts the invite on top, then the notice, then reconnecting, over the stands
    // banner and the chip.
    _watchers->raise();
    _standsGift->raise();
    if (_reconnecting->isVisible()) _reconnecting->raise();
    if (_notice->isVisible()) _notice->raise();
    if (_invite->isVisible()) _invite->raise();
}

std::map<QString, QString> OnlineGamePage::honorEmojis() const {
    // Maps each seated player id to the emoji of their top honor title. Empty seats, unknown
    // categories and empty emojis are skipped, and with no session the map is empty.
    std::map<QString, QString> emojis;
    const SessionController* session = scope().session;
    if (!session) return emojis;
    const HonorsBoard& board = session->honors();
    for (const auto& id : _controller->seatPlayerIds()) {
        if (!id) continue;
        const auto category = board.categoryById(board.topTitleOf(*id));
        if (!category) continue;
        const QString emoji = category->emoji();
        if (!emoji.isEmpty()) emojis[*id] = emoji;
    }
    return emojis;
}

void OnlineGamePage::syncTable() {
    OnlineGameController& c = *_controller;
    const bool watching = spectator();
    TableInputs in = TableInputs::of(c);
    // A spectator gets no bid bar and no play or fouja actions, and both "new match" and leave end
    // the spectating.
    if (watching) {
        in.bidBar.reset();
        in.onPlay = nullptr;
        in.onBid = nullptr;
        in.onStartFouja = nullptr;
        in.onCancelFouja = nullptr;
        in.onAccuseFouja = nullptr;
        in.onNewMatch = [this] { leaveSpectate(); };
        in.onLeave = [this] { leaveSpectate(); };
        in.resultButtons.menu = true;
        in.matchSummary.reset();
    } else {
        in.onLeave = [this] { back(); };
        in.resultButtons.menu = true;
        // Rating, rank, reactions, turn ticks and chat are wired only for a seated player.
        if (const auto& rating = c.rating()) {
            in.rating = rating->rating;
            in.ratingDelta = rating->delta;
            if (rating->rank) in.rank = std::make_shared<const PlayerRankView>(*rating->rank);
        }
        in.onReact = [&c](QString emoji) { c.react(emoji); };
        Sfx* sounds = scope().sounds;
        in.onTurnTick = [sounds] {
            if (sounds) sounds->play(GameSound::turnTick);
        };
        in.onOpenChat = [this] { openChat(); };
        in.pendingPlay = c.pendingPlay();
    }
    in.reactions = listOf(c.reactions());
    in.chats = listOf(c.chats());
    in.gifts = listOf(c.gifts());
    in.seatPlayerIds = listOf(c.seatPlayerIds());
    in.honorEmojis = honorEmojis();
    in.onSendGift = [&c](std::optional<int> to, QString giftId) {
        // A target with no value means the whole table, sent as kGiftToWholeTable.
        c.sendGift(to.value_or(kGiftToWholeTable), giftId);
    };
    const SessionController* session = scope().session;
    in.giftStock = [session](const QString& giftId) {
        // The stock is clamped to 0 through 2^30 before narrowing to int, so a count of
        // 5,000,000,000 shows as 1,073,741,824 and a negative count shows as 0; with no session it
        // is 0.
        return session ? int(std::clamp<qint64>(session->giftStock(giftId), 0, 1 << 30)) : 0;
    };
    in.vipGiftsLeft = session ? session->vipGiftStock() : 0;
    // VIP holds only when a lobby exists and marks a VIP room.
    in.vip = c.lobby() && c.lobby()->vipRoom;
    in.spectating = watching;
    in.giftFlight = c.currentFlight();
    in.onOpenPlayerSheet = [this](int seat) { openPlayerSheet(seat); };
    _table->setInputs(std::move(in));
}

void OnlineGamePage::back() {
    // Does nothing once left() is true; otherwise maybePop leaves it to the navigator whether to
    // pop.
    if (left()) return;
    Navigator::of(this).maybePop();
}

void OnlineGamePage::leaveSpectate() {
    // Spectating stops before the page pops.
    _controller->stopSpectating();
    back();
}

void OnlineGamePage::openChat() {
    // Only one chat sheet opens while _chatSheet still refers to the last one.
    if (_chatSheet) return;
    auto* sheet = new ChatSheet(*_controller, [this](const ChatLogEntry& entry) {
        spawn(reportChatEntry(entry), "chat report");
    });
    _chatSheet = sheet;
    spawn(showChatSheet(Navigator::of(this), sheet), "chat sheet");
}

void OnlineGamePage::openPlayerSheet(int viewSeat) {
    const auto players = _controller->seatPlayers();
    // A seat that is out of range, or that has no player id, opens no sheet.
    if (viewSeat < 0 || viewSeat >= int(players.size())) return;
    const SeatPlayer player = players[size_t(viewSeat)];
    if (player.playerId.isEmpty()) return;
    PlayerSheetArgs args;
    args.api = &scope().apiClient();
    args.playerId = player.playerId;
    args.name = player.displayName;
    args.avatarUrl = player.avatarUrl;
    if (const SessionController* session = scope().session) {
        args.honors = honorSourceOf(session->honors());
    }
    // The sheet can outlive the page, so the callback checks the QPointer before opening the gift
    // sheet.
    args.onGift = [page = QPointer<OnlineGamePage>(this), viewSeat] {
        if (page) page->openGiftSheet({viewSeat});
    };
    spawn(showPlayerSheet(Navigator::of(this), std::move(args)), "player sheet");
}

void OnlineGamePage::openGiftSheet(std::vector<int> targets) {
    const auto players = _controller->seatPlayers();
    GiftSheetArgs args;
    // Seats out of range are dropped silently, so the sheet may list fewer targets than it was
    // given.
    for (int seat : targets) {
        if (seat >= 0 && seat < int(players.size())) {
            args.targets.push_back({seat, players[size_t(seat)].displayName});
        }
    }
    args.onSend = [page = QPointer<OnlineGamePage>(this), everybody = int(args.targets.size())](
                      int to, QString giftId) {
        if (!page) return;
        page->_controller->sendGift(to, giftId);
        // The stock the next sheet shows follows what this gift takes.
        if (SessionController* session = page->scope().session)
            session->spendGift(giftId, to == kGiftToWholeTable ? everybody : 1);
    };
    const SessionController* session = scope().session;
    for (const auto& gift : giftCatalogue()) {
        const QString id = QString::fromLatin1(gift.id);
        // Each catalogue gift gets an entry, at 0 when there is no session.
        args.stock[id] = session ? session->giftStock(id) : 0;
    }
    args.vipLeft = session ? session->vipGiftStock() : 0;
    spawn(showGiftSheet(Navigator::of(this), std::move(args)), "gift sheet");
}

QCoro::Task<> OnlineGamePage::reportChatEntry(ChatLogEntry entry) {
    // Entries without a player id cannot be reported or blocked, so nothing opens for them.
    if (!entry.playerId) co_return;
    StillShown shown(this);
    const auto players = _controller->seatPlayers();
    // A seat out of range falls back to the generic player text for the name.
    const QString name = entry.seat >= 0 && entry.seat < int(players.size())
                             ? players[size_t(entry.seat)].displayName
                             : OnlineTexts::player(AppText::current());
    const ApiClient& api = scope().apiClient();
    Navigator& navigator = Navigator::of(this);
    const std::optional<QString> answer = co_await askReportOrBlock(navigator, name);
    // Every await can outlast the page, so shown is checked after each one before any toast is
    // shown.
    if (!shown || !answer) co_return;
    if (*answer == QLatin1String("report")) {
        const bool sent = co_await showReportDialog(navigator, api, QStringLiteral("chat"),
                                                    *entry.playerId, name);
        if (sent && shown) {
            Messenger::of(this).toast(
                tr2(u"Signalement envoyé — il sera examiné.", u"وصل بلاغك — سيُراجَع."));
        }
        co_return;
    }
    auto blocking = blockAndConfirm(api, *entry.playerId);
    const Settled<Json> end = co_await std::move(blocking);
    if (!shown) co_return;
    // Three outcomes: success names the blocked player, a failure that refusalOf flags asks the
    // user to check the connection, and any other failure gives the unconfirmed-change text.
    Messenger::of(this).toast(
        !end.failure
            ? tr2(u"%1 est bloqué — vous ne verrez plus ses messages.", u"حُظر %1 — لن يصلك كلامه.")
                  .arg(isolate(name))
        : refusalOf(end.failure) ? tr2(u"Blocage impossible — vérifiez votre connexion.",
                                       u"تعذّر الحظر — تحقّق من الاتّصال.")
                                 : unconfirmedChangeText(ChangeTouched::block));
}

}  // namespace vorlen
