#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/net/json.h"

namespace vorlen {

enum class NotificationKind : std::uint8_t { invite, friendRequest, system, unknown };

// The kind whose name is exactly text; unknown for any other text.
NotificationKind parseNotificationKind(const QString& text);
// "NotificationKind.invite", …
std::string_view debugName(NotificationKind kind);

// What a notification points at, member by member in the order sent, each value as text.
using NotificationData = QList<QPair<QString, QString>>;

// One notification.
struct AppNotification {
    QString id = {};
    NotificationKind kind = NotificationKind::unknown;
    QString title = {};
    QString body = {};
    NotificationData data = {};
    QDateTime createdAt = {};  // the time of decoding when missing or unreadable
    bool read = false;

    // The value of a data member, or nothing.
    std::optional<QString> dataValue(const QString& key) const;

    friend bool operator==(const AppNotification&, const AppNotification&) = default;
};

// A page of notifications and the count of unread ones that remain.
struct NotificationsPage {
    QList<AppNotification> items = {};
    qint64 unread = 0;

    friend bool operator==(const NotificationsPage&, const NotificationsPage&) = default;
};

AppNotification decodeAppNotification(const Json& object);
NotificationsPage decodeNotificationsPage(const Json& reply);
// "unread" of a reply, 0 when absent.
qint64 decodeUnreadLeft(const Json& reply);

}  // namespace vorlen
