/*
 * Shows the player's notifications through a ScreenLoader and keeps read marks and the session's
 * unread count in step. The constructor builds the top bar, the state view and the list, then
 * takeSession picks up the session and reload starts a load. Each answer replaces _items, marks
 * the tiles stale and schedules sync, which rebuilds tiles only when they are stale. A tap or the
 * mark-all button runs a coroutine that first marks items read on screen through markRead, then
 * asks the server, and passes its remaining count to the session only if the screen is still
 * shown.
 */
#include "app/ui/community/notifications_screen.h"

#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/net/swallowed_failure.h"
#include "app/session/session_controller.h"
#include "app/ui/community/notification_tile.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/still_shown.h"

namespace vorlen {

namespace {

// Takes its argument by value, so the caller's notification is untouched and markRead assigns the
// read copy back.
AppNotification readCopy(AppNotification notification) {
    notification.read = true;
    return notification;
}

// An empty page with no request behind it, so a signed-out reload still goes through the loader
// and ends as loaded.
QCoro::Task<NotificationsPage> noPage() {
    co_return {};
}

// An answer's text as it came; a reply that cannot be read has the client's connection text.
LoadTexts notificationsTexts() {
    return {[] { return connectionFailed().error(); }};
}

}  // namespace

NotificationsScreen::NotificationsScreen(const AppScope& scope, OnOpen onOpen, QWidget* parent)
    : Screen(scope, parent),
      _onOpen(std::move(onOpen)),
      _load(*this, "notifications", notificationsTexts(), ScreenLoader::Keep::WhileLoading),
      _markAll(new TextButton),
      _state(nullptr),
      _list(new ListView) {
    setObjectName(QStringLiteral("NotificationsScreen"));
    _markAll->setObjectName(QStringLiteral("notifications.markAll"));
    _markAll->setFont(Fonts::sans(13, 700));
    _markAll->setColor(&VorlenTheme::gold);
    // markAll is a coroutine, so the click starts it through spawn instead of waiting on it.
    connect(_markAll, &QAbstractButton::clicked, this,
            [this] { spawn(markAll(), "notifications mark all"); });
    auto* top = new SimpleTopBar({}, _markAll, this);
    top->setObjectName(QStringLiteral("notifications.top"));

    _list->setObjectName(QStringLiteral("notifications.list"));
    connect(_list, &ListView::refreshRequested, this, &NotificationsScreen::reload);
    _state = new StateView(_list, this);
    _state->setObjectName(QStringLiteral("notifications.body"));
    connect(_state, &StateView::retry, this, &NotificationsScreen::reload);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(_state, 1);

    // Without a session in the scope nothing is connected, and takeSession leaves the screen
    // signed out.
    if (scope.session) {
        depend(scope.session);
        // A session that arrives before the first answer is taken up; later ones are not.
        connect(scope.session, &Observable::changed, this, [this] {
            if (_load.loading() && !_load.loaded()) takeSession();
        });
    }
    // Runs once during construction, so the first load starts whether or not a session is present.
    takeSession();
}

NotificationsScreen::~NotificationsScreen() = default;

QList<NotificationTile*> NotificationsScreen::tiles() const {
    return _list->findChildren<NotificationTile*>();
}

void NotificationsScreen::takeSession() {
    _session = scope().session;
    _signedIn = _session && _session->signedIn();
    reload();
}

void NotificationsScreen::reload() {
    if (!_signedIn) {
        // Nothing is asked without a session: the list is empty.
        _load.start(noPage(), [this](const NotificationsPage&) {
            _items = QList<AppNotification>();
            _tilesStale = true;
            scheduleSync();
        });
        return;
    }
    // The page's unread count goes to the session, so the badge matches the list just loaded.
    _load.start(scope().apiClient().notifications(), [this](NotificationsPage page) {
        _items = std::move(page.items);
        _tilesStale = true;
        if (_session) _session->setUnread(page.unread);
        scheduleSync();
    });
}

// Re-words the texts on every call, then lets the loader show its pending or failed state; tiles
// are rebuilt and shown only for a non-empty list.
void NotificationsScreen::sync() {
    auto* top = findChild<SimpleTopBar*>(QStringLiteral("notifications.top"));
    top->setTitle(tr2(u"Notifications", u"الإشعارات"));
    _markAll->setText(tr2(u"Tout marquer comme lu", u"تعليم الكلّ"));
    // _items is empty before the first answer, so anyUnread is false and the button stays hidden
    // until then.
    const bool anyUnread = _items && std::any_of(_items->begin(), _items->end(),
                                                 [](const AppNotification& n) { return !n.read; });
    _markAll->setVisible(anyUnread && _load.phase() != ScreenLoader::Phase::Failed);
    // The pull indicator shows only for a reload over a filled list; a first load or an empty list
    // leaves the state to the loader.
    _list->setRefreshing(_load.loading() && _items && !_items->isEmpty());
    // When the loader puts its own state in the body, the list is left as it is.
    if (_load.showPending(_state, tr2(u"Réessayer", u"إعادة المحاولة"), Icon::cloudOff)) return;
    if (_items && !_items->isEmpty()) {
        rebuildTiles();
        // Each tile re-words its age on every sync, so ages advance and follow the language.
        for (NotificationTile* tile : tiles()) tile->syncTexts();
        _state->showContent();
    } else {
        // This text exists in Arabic only.
        _state->showEmpty(QStringLiteral("لا إشعارات بعد.\nالدعواتُ وطلباتُ الصداقة تصلك هنا."), {},
                          Icon::notificationsNone);
    }
}

void NotificationsScreen::rebuildTiles() {
    // Only a new answer sets _tilesStale; a sync after markRead keeps the existing tiles, so their
    // fill can fade.
    if (!_tilesStale) return;
    _tilesStale = false;
    // The scroll offset is saved before clear and restored afterwards, so a reload does not jump
    // to the top.
    const int scroll = _list->verticalScrollBar()->value();
    _list->clear();
    // Tiles are made as they scroll into view; one made late reads the notification as it is
    // then (marked read meanwhile).
    _list->addItemsAsShown(_items->size(), [this](qsizetype i) -> QWidget* {
        // The factory can run after _items has changed; an index past the current list gives no
        // tile.
        if (!_items || i >= _items->size()) return nullptr;
        auto* tile = new NotificationTile((*_items)[i]);
        connect(tile, &QAbstractButton::clicked, this,
                [this, tile] { spawn(open(tile->notification()), "notification open"); });
        return tile;
    });
    _list->verticalScrollBar()->setValue(scroll);
}

void NotificationsScreen::markRead(const std::function<bool(const AppNotification&)>& which) {
    if (!_items) return;
    for (AppNotification& n : *_items) {
        // Both the list and the built tiles change: tiles made later read _items, while tiles
        // already shown hold their own copy.
        if (which(n)) n = readCopy(n);
    }
    // The tiles follow in place; their fill fades.
    for (NotificationTile* tile : tiles()) {
        if (which(tile->notification())) tile->setNotification(readCopy(tile->notification()));
    }
    scheduleSync();
}

QCoro::Task<> NotificationsScreen::open(AppNotification notification) {
    // The guard is taken before the first wait, so it can tell afterwards whether the screen still
    // exists.
    const StillShown shown(this);
    if (!notification.read) {
        const QString id = notification.id;
        // The mark is shown at once, before the server answers.
        markRead([&id](const AppNotification& n) { return n.id == id; });
        if (_signedIn && _session) {
            try {
                auto marking = scope().apiClient().markNotificationRead(id);
                const qint64 left = co_await std::move(marking);
                // The server's count is applied only while the screen still exists and holds a
                // session.
                if (shown && _session) _session->setUnread(left);
            } catch (...) {
                // The mark stays on screen; the count waits for the next load.
                logSwallowedFailure("notification read");
            }
        }
        // If the screen went away during the wait, _onOpen is not called.
        if (!shown) co_return;
    }
    // The notification as it was tapped.
    if (_onOpen) _onOpen(notification);
}

QCoro::Task<> NotificationsScreen::markAll() {
    // With no items there is nothing to mark; anyUnread is then false, so sync keeps the button
    // hidden.
    if (!_signedIn || !_items) co_return;
    markRead([](const AppNotification&) { return true; });
    // The badge drops to zero at once; the server's count replaces it when the answer comes.
    if (_session) _session->setUnread(0);
    const StillShown shown(this);
    try {
        auto marking = scope().apiClient().markNotificationRead();
        const qint64 left = co_await std::move(marking);
        if (shown && _session) _session->setUnread(left);
    } catch (...) {
        logSwallowedFailure("notifications mark all");
    }
}

void NotificationsScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), theme().background);
}

}  // namespace vorlen
