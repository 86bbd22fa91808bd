/*
 * Draws one entry of the notification list as a clickable tile: a coloured icon box, the title
 * with an unread dot, an optional body, and the age. notificationLook maps each kind to an icon
 * and a colour, which the painted pieces and the border share. setNotification swaps the shown
 * data and starts the fill animation when the read state flips. paintEvent then blends the
 * background between surface and surfaceHigh as the animation runs. The tile reports its height
 * for a given width, so wrapped text gets its room.
 */
#include "app/ui/community/notification_tile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/theme/vorlen_theme.h"
#include "app/ui/community/time_ago.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

namespace {

constexpr qreal kTileRadius = 14;
constexpr int kIconBox = 38;
constexpr int kIcon = 20;
constexpr int kUnreadDot = 8;

// A small painted piece of the tile: the icon box or the unread dot.
class TilePiece : public QWidget {
public:
    // Keeps the tile rather than a copy, so each paint uses the tile's current kind.
    TilePiece(const NotificationTile* tile, bool dot) : _tile(tile), _dot(dot) {
        const int side = dot ? kUnreadDot : kIconBox;
        setFixedSize(side, side);
        // Clicks fall through to the tile button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const NotificationLook look =
            notificationLook(_tile->notification().kind, VorlenTheme::of(this));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        if (_dot) {
            painter.setBrush(look.color);
            painter.drawEllipse(QRectF(rect()));
            return;
        }
        painter.fillPath(roundedRect(rect(), 10), withOpacity(look.color, 0.16));
        // The 20 px icon is centred: in the 38 box it sits at 9, 9.
        const QRectF glyph((width() - kIcon) / 2.0, (height() - kIcon) / 2.0, kIcon, kIcon);
        Icons::paint(painter, look.icon, glyph, look.color);
    }

private:
    const NotificationTile* _tile;
    bool _dot;
};

}  // namespace

NotificationLook notificationLook(NotificationKind kind, const VorlenTheme& theme) {
    switch (kind) {
        case NotificationKind::invite:
            return {Icon::tableRestaurant, theme.gold};
        case NotificationKind::friendRequest:
            // Invite uses the theme gold, while friend requests and system notices use fixed
            // colours outside the theme.
            return {Icon::personAdd, QColor(0xFF5BC6F0)};
        case NotificationKind::system:
            return {Icon::campaign, QColor(0xFF9B8CFF)};
        case NotificationKind::unknown:
            break;
    }
    // unknown, and any value outside the listed cases, falls back to the notifications icon in the
    // muted colour.
    return {Icon::notifications, theme.textMuted};
}

NotificationTile::NotificationTile(const AppNotification& notification, QWidget* parent)
    : QAbstractButton(parent),
      _notification(notification),
      _fill([this] { update(); }),
      _iconBox(new TilePiece(this, false)),
      _title(new Paragraph),
      _dot(new TilePiece(this, true)),
      _body(new Paragraph),
      _age(new PlainLabel) {
    setObjectName(QStringLiteral("notification.") + notification.id);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height for width lets the layout give wrapped titles and bodies their full height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(_iconBox, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(6);
    _title->setObjectName(QStringLiteral("notification.title"));
    // Breaks a word too long for the tile anywhere: a word wrap would widen the list.
    _title->setColor(&VorlenTheme::textPrimary);
    _title->setLineHeight(1.3);
    // The labels pass mouse events on, so a press anywhere on the tile presses the button.
    _title->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleLine->addWidget(_title, 1);
    titleLine->addWidget(_dot, 0, Qt::AlignVCenter);
    column->addLayout(titleLine);
    _body->setObjectName(QStringLiteral("notification.body"));
    _body->setFont(Fonts::sans(13));
    _body->setLineHeight(1.5);
    _body->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(_body);
    _age->setObjectName(QStringLiteral("notification.age"));
    _age->setFont(Fonts::sans(11));
    _age->setColor(&VorlenTheme::textMuted);
    _age->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(_age);
    row->addLayout(column, 1);
    // A new tile shows its state at once. setNotification below sees no change, so no animation
    // starts, and paint takes the full unread or read fill.
    _fillFrom = !notification.read;
    setNotification(notification);
}

void NotificationTile::setNotification(const AppNotification& notification) {
    const bool wasUnread = !_notification.read;
    _notification = notification;
    const bool unread = !notification.read;
    // _fillFrom keeps the state being left. Unread to read sets it true, and the fill fades as 1 -
    // t. Read to unread sets it false, and the fill grows as t.
    if (unread != wasUnread) {
        _fillFrom = wasUnread;
        _fill.start(kFillMs);
    }
    _title->setText(notification.title);
    _title->setFont(Fonts::sans(14.5, unread ? 800 : 600));
    _dot->setVisible(unread);
    _body->setText(notification.body);
    _body->setVisible(!notification.body.isEmpty());
    syncTexts();
    update();
}

void NotificationTile::syncTexts() {
    // Measured against the current time, so the age is only as fresh as the last call.
    _age->setText(timeAgo(_notification.createdAt, QDateTime::currentDateTime()));
}

int NotificationTile::heightForWidth(int width) const {
    // The wrapped paragraphs in the layout decide the height.
    return layout()->totalHeightForWidth(width);
}

QSize NotificationTile::sizeHint() const {
    return layout()->totalSizeHint();
}

void NotificationTile::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1 px border lands on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = roundedRect(box, kTileRadius);
    // How unread the fill looks, faded over the change.
    const bool unread = !_notification.read;
    const qreal t = _fill.started() ? _fill.value() : 1;
    // At t = 0.25, a tile that just became read has unreadness 0.75, and one that just became
    // unread has 0.25. With no animation started, t is 1.
    const qreal unreadness = unread ? (_fillFrom ? 1 : t) : (_fillFrom ? 1 - t : 0);
    const QColor read = theme.surface;
    const QColor raised = theme.surfaceHigh;
    // A linear blend, channel by channel, from surface toward surfaceHigh, with alpha at full.
    const QColor fill =
        QColor::fromRgbF(float(read.redF() + (raised.redF() - read.redF()) * unreadness),
                         float(read.greenF() + (raised.greenF() - read.greenF()) * unreadness),
                         float(read.blueF() + (raised.blueF() - read.blueF()) * unreadness));
    painter.fillPath(path, isDown() ? shiftLightness(fill, 0.04) : fill);
    const QColor kind = notificationLook(_notification.kind, theme).color;
    // The border switches at once with the read state; it does not follow the fill's fade.
    painter.setPen(QPen(unread ? withOpacity(kind, 0.55) : theme.outline, 1));
    painter.drawPath(path);
    if (showsFocusRing(this)) paintFocusRing(painter, box, kTileRadius, theme);
}

}  // namespace vorlen
