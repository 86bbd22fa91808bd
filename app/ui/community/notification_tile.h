#pragma once

#include <QAbstractButton>
#include <QColor>

#include "app/net/social/notification_records.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/motion.h"

namespace vorlen {

class Paragraph;
class Paragraph;
class PlainLabel;
struct VorlenTheme;

// The icon and colour of a kind of notification.
struct NotificationLook {
    Icon icon;
    QColor color;
};
NotificationLook notificationLook(NotificationKind kind, const VorlenTheme& theme);

// One notification as a rounded card: the kind's icon, the title (bold with a dot while
// unread), the body and how long ago it came. A change between read and unread fades the fill.
class NotificationTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qint64 kFillMs = 200;

    explicit NotificationTile(const AppNotification& notification, QWidget* parent = nullptr);

    const AppNotification& notification() const { return _notification; }
    void setNotification(const AppNotification& notification);
    // Re-words the age (and follows the language).
    void syncTexts();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppNotification _notification;
    // 1 while unread, 0 once read; animated between.
    Animation _fill;
    bool _fillFrom = false;
    QWidget* _iconBox;
    Paragraph* _title;
    QWidget* _dot;
    Paragraph* _body;
    PlainLabel* _age;
};

}  // namespace vorlen
