/*
 * Decodes notifications and maps kind names to NotificationKind. kDebugNames serves both
 * directions: parseNotificationKind compares text with each entry after its prefix and uses the
 * matching index as the enum value, while debugName indexes the table directly, so the entries
 * must stay in enum order. decodeAppNotification fills each field of an AppNotification, and
 * decodeNotificationsPage puts a list of them together with the unread count.
 */
#include "app/net/social/notification_records.h"

#include "app/net/reply_decoding.h"

namespace vorlen {
namespace {

constexpr std::string_view kDebugNames[] = {"NotificationKind.invite",
                                            "NotificationKind.friendRequest",
                                            "NotificationKind.system", "NotificationKind.unknown"};
// The length of the prefix that all four entries share; substr cuts it off before each comparison.
constexpr std::size_t kPrefix = std::string_view("NotificationKind.").size();

// A text stays as it is; anything else becomes its compact JSON form: numbers as written
// ("7", "7.5"), true and false, null, objects and lists.
NotificationData decodeData(const Json& object) {
    NotificationData data;
    const auto found = object.find("data");
    // A missing "data" member, or one that is not an object, gives an empty list rather than
    // failing.
    if (found == object.end() || !found->is_object()) return data;
    // Both the key and the value are passed through limited with the Body kind, so long members
    // are held to that kind's limits.
    for (const auto& [key, value] : found->items()) {
        data.append(
            {decode::limited(toQString(key), decode::TextKind::Body),
             decode::limited(value.is_string() ? toQString(value.get_ref<const std::string&>())
                                               : QString::fromUtf8(toJsonBytes(value)),
                             decode::TextKind::Body)});
    }
    return data;
}

}  // namespace

NotificationKind parseNotificationKind(const QString& text) {
    const QByteArray name = text.toUtf8();
    // The comparison is of UTF-8 bytes, so a match is exact and case-sensitive: "Invite" gives
    // unknown.
    for (std::size_t i = 0; i < std::size(kDebugNames); ++i) {
        if (kDebugNames[i].substr(kPrefix) == std::string_view(name.constData(), name.size())) {
            // The index becomes the enum value, e.g. "system" matches entry 2 and gives
            // NotificationKind::system.
            return static_cast<NotificationKind>(i);
        }
    }
    return NotificationKind::unknown;
}

std::string_view debugName(NotificationKind kind) {
    return kDebugNames[static_cast<std::size_t>(kind)];
}

std::optional<QString> AppNotification::dataValue(const QString& key) const {
    // This is a linear scan, so when a key appears twice the first one sent wins.
    for (const auto& [name, value] : data) {
        if (name == key) return value;
    }
    return std::nullopt;
}

AppNotification decodeAppNotification(const Json& object) {
    AppNotification notification;
    notification.id = decode::text(object, "id");
    notification.kind = parseNotificationKind(decode::text(object, "kind"));
    notification.title = decode::text(object, "title", decode::TextKind::Title);
    notification.body = decode::text(object, "body");
    notification.data = decodeData(object);
    notification.createdAt =
        decode::lenientInstant(object, "createdAt").value_or(QDateTime::currentDateTime());
    notification.read = decode::flag(object, "read");
    return notification;
}

NotificationsPage decodeNotificationsPage(const Json& reply) {
    return NotificationsPage{.items = decode::recordList(reply, "items", decodeAppNotification),
                             .unread = decode::number(reply, "unread")};
}

qint64 decodeUnreadLeft(const Json& reply) {
    return decode::number(reply, "unread");
}

}  // namespace vorlen
