#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <QCoro/QCoroTask>

#include "app/net/social/notification_records.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/screen_loader.h"

namespace vorlen {

class ListView;
class NotificationTile;
class SessionController;
class StateView;
class TextButton;

// The player's notifications. A tap marks one read and hands it to `onOpen` (after the mark
// has been answered for an unread one); the top bar marks them all read. Every count the
// server gives goes to the session, which drives the bell's badge.
class NotificationsScreen final : public Screen {
    Q_OBJECT
public:
    using OnOpen = std::function<void(const AppNotification&)>;

    NotificationsScreen(const AppScope& scope, OnOpen onOpen, QWidget* parent = nullptr);
    ~NotificationsScreen() override;

    const std::optional<QList<AppNotification>>& items() const { return _items; }
    std::optional<QString> error() const { return _load.failureText(); }
    bool loading() const { return _load.loading(); }
    StateView* body() const { return _state; }
    ListView* list() const { return _list; }
    TextButton* markAllButton() const { return _markAll; }
    QList<NotificationTile*> tiles() const;

    // Loads the notifications again (the retry and the pull do).
    void reload();

protected:
    void sync() override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Reads the session and whether it is signed in, as long as nothing has been answered yet.
    void takeSession();
    QCoro::Task<> open(AppNotification notification);
    QCoro::Task<> markAll();
    void markRead(const std::function<bool(const AppNotification&)>& which);
    void rebuildTiles();

    OnOpen _onOpen;
    bool _signedIn = false;
    SessionController* _session = nullptr;

    ScreenLoader _load;
    std::optional<QList<AppNotification>> _items;
    bool _tilesStale = true;

    TextButton* _markAll;
    StateView* _state;
    ListView* _list;
};

}  // namespace vorlen
