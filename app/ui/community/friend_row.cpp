/*
 * Builds the card of one player on the friends screen, and the small widgets the card is made of.
 * FriendRow lays out a FriendAvatar, then the name with an optional honour badge, an online line
 * and a tag chip, then the relation buttons that its Kind selects, and it re-emits their clicks as
 * its own signals. FriendAvatar places a PlayerAvatarWidget inside a box of fixed size and stacks
 * an AvatarDecor above it. The decor paints the VIP frame and the online dot and lets mouse events
 * pass through. UnreadPill is parented to the message button and draws the unread count over it.
 */
#include "app/ui/community/friend_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/community/player_names.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/surface.h"
#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/players/honor_badges.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/players/player_tag_chip.h"

namespace vorlen {

namespace {

// A VIP avatar is 36 inside a 56 box, which leaves (56 - 36) / 2 = 10 px on each side for the
// frame image painted over the whole box. A plain avatar fills its 40 box.
constexpr int kVipBox = 56;
constexpr int kAvatar = 40;
constexpr int kVipAvatar = 36;
constexpr int kDot = 12;
const char* const kVipFrame = "assets/VIP/frame_gold_round.png";

// What lies over the avatar and lets taps through: the VIP frame and the online dot.
class AvatarDecor : public QWidget {
public:
    // An empty online value means no dot at all. True or false only picks the success or the muted
    // colour.
    AvatarDecor(bool vip, std::optional<bool> online, QWidget* parent)
        : QWidget(parent), _vip(vip), _online(online) {
        // The decor covers the whole avatar box, so taps must go through it to the widgets below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (_vip) {
            const PictureCaches::Use pictures(picturesOf(this));
            // A null image is skipped, and the avatar then shows without its frame.
            const QImage frame = AssetImages::get(QString::fromLatin1(kVipFrame));
            if (!frame.isNull()) painter.drawImage(QRectF(rect()), frame);
        }
        if (_online) {
            // Ringed by 2 px of the card's colour.
            const QRectF dot(width() - kDot, height() - kDot, kDot, kDot);
            // The dot is drawn 10 px wide, inset 1 px. The 2 px pen is centred on its edge and
            // reaches 1 px outward, so the ring fills exactly the 12 px corner square.
            painter.setPen(QPen(theme.surface, 2));
            painter.setBrush(*_online ? theme.success : theme.textMuted);
            painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
        }
    }

private:
    bool _vip;
    std::optional<bool> _online;
};

}  // namespace

FriendAvatar::FriendAvatar(const FriendPlayer& player, const QString& shownName, bool onlineDot,
                           QWidget* parent)
    : QWidget(parent), _vip(player.vip), _onlineDot(onlineDot), _online(player.online) {
    // The initial is taken from the shown name, so it matches the name text of the row.
    const QString initial = PlayerAvatar::initialOf(shownName, AppText::current());
    const VorlenTheme& theme = VorlenTheme::of(parent);
    // These are the values for a plain avatar: 40 px with a 1.2 wide ring in surfaceHigh. A VIP
    // shrinks it and makes the ring transparent, since the gold frame takes its place.
    PlayerAvatarSpec spec{player.avatarUrl, initial, kAvatar, theme.surfaceHigh, 1.2};
    if (_vip) {
        spec.size = kVipAvatar;
        spec.ringColor = QColor(Qt::transparent);
    }
    auto* avatar = new PlayerAvatarWidget(spec, this);
    avatar->setObjectName(QStringLiteral("friendAvatar.picture"));
    const int box = _vip ? kVipBox : kAvatar;
    setFixedSize(box, box);
    // Centres the avatar in the box: the inset is 10 for a VIP and 0 for a plain avatar.
    const int inset = (box - int(spec.size)) / 2;
    avatar->setGeometry(inset, inset, int(spec.size), int(spec.size));
    // Rows that pass onlineDot false give the decor nullopt, so no dot is painted even when the
    // record says the player is online.
    auto* decor = new AvatarDecor(_vip, onlineDot ? std::optional(_online) : std::nullopt, this);
    decor->setGeometry(rect());
    // The avatar was created first, so the decor must be raised for the frame and dot to paint
    // over it.
    decor->raise();
}

QSize FriendAvatar::sizeHint() const {
    // The size is fixed in the constructor, and the hint reports that size.
    return size();
}

// Paints nothing itself; its children draw everything.
void FriendAvatar::paintEvent(QPaintEvent*) {}

UnreadPill::UnreadPill(qint64 count, QWidget* parent)
    : QWidget(parent), _text(QString::number(count)) {
    // Presses pass through to the message button the pill sits on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(Fonts::sans(10, 800));
    setObjectName(QStringLiteral("friendRow.unread"));
    setAccessibleName(_text);
    // It sits on the button without a layout, so it sizes itself.
    resize(sizeHint());
    // Over the button's top-left corner in both languages, 4 px in from both edges.
    move(4, 4);
}

QSize UnreadPill::sizeHint() const {
    // At least 18 wide, so one digit gives a circle. Longer counts add 10 px to the text width:
    // text 20 px wide gives 30 x 18.
    return {qMax(18, fontMetrics().horizontalAdvance(_text) + 10), 18};
}

void UnreadPill::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius of 9 is half the 18 px height, so the ends are fully round.
    painter.fillPath(roundedRect(rect(), 9), theme.danger);
    painter.setPen(Qt::white);
    painter.setFont(font());
    // Digits read left to right in both languages.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

FriendRow::FriendRow(const FriendPlayer& player, Kind kind, const HonorBoardSource* honors,
                     QWidget* parent)
    : QWidget(parent), _player(player), _kind(kind) {
    // The player id in the object name tells one row from another.
    setObjectName(QStringLiteral("friendRow.") + player.id);
    const bool isFriend = kind == Kind::Friend;
    const QString name = friendShownName(player.displayName);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(0);
    // Only friend rows get the online dot.
    row->addWidget(new FriendAvatar(player, name, isFriend, this), 0, Qt::AlignVCenter);
    row->addSpacing(12);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(5);
    auto* nameLabel = new ElidedLabel(this);
    nameLabel->setObjectName(QStringLiteral("friendRow.name"));
    nameLabel->setFont(Fonts::sans(15, 700));
    nameLabel->setText(name);
    nameLine->addWidget(nameLabel, 0);
    const HonorBadgeSpec badge = playerHonorBadge(honors, player.id);
    if (HonorBadge::visible(badge)) {
        nameLine->addWidget(new HonorBadgeWidget(badge, this), 0, Qt::AlignVCenter);
    }
    nameLine->addStretch(1);
    column->addLayout(nameLine);
    if (isFriend) {
        auto* state = new PlainLabel(
            player.online ? tr2(u"En ligne", u"متصل") : tr2(u"Hors ligne", u"غير متصل"), this);
        state->setObjectName(QStringLiteral("friendRow.online"));
        state->setFont(Fonts::sans(12));
        state->setColor(player.online ? &VorlenTheme::success : &VorlenTheme::textMuted);
        column->addWidget(state);
    }
    if (!player.tag.isEmpty()) {
        column->addSpacing(3);
        auto* chip = new PlayerTagChip(player.tag, this);
        chip->setObjectName(QStringLiteral("friendRow.tag"));
        // AlignLeading keeps the chip at the start of the line in either layout direction.
        column->addWidget(chip, 0, Qt::AlignLeading);
    }
    row->addLayout(column, 1);

    if (isFriend) {
        _message = new IconButton(Icon::chatBubbleOutline, this);
        _message->setObjectName(QStringLiteral("friendRow.message"));
        _message->setColor(&VorlenTheme::goldLight);
        _message->setLabel(tr2(u"Discussion", u"محادثة"));
        // The pill is a child of the button, so it moves with the button. A count of zero or less
        // gets no pill.
        if (player.unread > 0) new UnreadPill(player.unread, _message);
        connect(_message, &QAbstractButton::clicked, this, &FriendRow::messageClicked);
        row->addWidget(_message, 0, Qt::AlignVCenter);
    }
    if (kind == Kind::Incoming) {
        _accept = new IconButton(Icon::checkCircle, this);
        _accept->setObjectName(QStringLiteral("friendRow.accept"));
        _accept->setColor(&VorlenTheme::success);
        _accept->setLabel(tr2(u"Accepter", u"اقبل"));
        connect(_accept, &QAbstractButton::clicked, this, &FriendRow::acceptClicked);
        row->addWidget(_accept, 0, Qt::AlignVCenter);
    }
    const bool incoming = kind == Kind::Incoming;
    // Every kind gets this button. Its icon and label mean refuse for incoming rows, remove friend
    // for friends, and cancel the request for outgoing rows.
    _remove = new IconButton(incoming ? Icon::cancel : Icon::personRemove, this);
    _remove->setObjectName(QStringLiteral("friendRow.remove"));
    _remove->setColor(&VorlenTheme::textMuted);
    _remove->setLabel(incoming   ? tr2(u"Refuser", u"ارفض")
                      : isFriend ? tr2(u"Retirer des amis", u"احذف من الأصدقاء")
                                 : tr2(u"Annuler la demande", u"اسحب الطلب"));
    connect(_remove, &QAbstractButton::clicked, this, &FriendRow::removeClicked);
    row->addWidget(_remove, 0, Qt::AlignVCenter);
}

void FriendRow::setBusy(bool busy) {
    // _accept exists only on incoming rows, hence the null check. _remove exists on every row.
    if (_accept) setEnabledKeepingFocus(_accept, !busy);
    setEnabledKeepingFocus(_remove, !busy);
}

void FriendRow::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter, rect(), 12, theme.surface, theme.outline, 1);
}

}  // namespace vorlen
