/*
 * A clickable round avatar button built from three children over its own painting: a
 * PlayerAvatarWidget for the picture, an Overlay for the VIP frame, busy dimming and camera badge,
 * and a spinner. The button itself paints what lies under the picture: a gold glow, a gold ring
 * for non-VIP players, and the focus ring. avatarRect and badgeRect derive all geometry from
 * kFrame, kAvatar, kRing and kBadge. show and setBusy store state and repaint the overlay, since
 * the overlay reads vip and busy back from the button.
 */
#include "app/ui/profile/profile_avatar.h"

#include <QPainter>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/progress.h"
#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {

namespace {

const QString kFrameAsset = QStringLiteral("assets/VIP/frame_gold_round.png");

}  // namespace

// What lies over the picture: the VIP frame, the busy disc and the camera badge.
class ProfileAvatar::Overlay : public QWidget {
public:
    explicit Overlay(ProfileAvatar* avatar) : QWidget(avatar), _avatar(avatar) {
        // Mouse events pass through the overlay to the button beneath, so clicks on the frame or
        // badge still press it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF avatar = _avatar->avatarRect();
        if (_avatar->vip()) {
            const PictureCaches::Use pictures(picturesOf(this));
            const QImage frame = AssetImages::get(kFrameAsset);
            // The frame covers the whole kFrame square; while the image is not available nothing
            // is drawn in its place.
            if (!frame.isNull()) p.drawImage(QRectF(0, 0, kFrame, kFrame), frame);
        }
        if (_avatar->busy()) {
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(theme.background, 0.6));
            p.drawEllipse(avatar);
        }
        const QRectF badge = _avatar->badgeRect();
        p.setPen(QPen(theme.surface, 2));
        p.setBrush(theme.gold);
        // The 1 pixel inset keeps the 2 pixel pen inside the badge box.
        p.drawEllipse(badge.adjusted(1, 1, -1, -1));
        // A 15 pixel icon centred on the badge: its top-left is the centre minus 7.5 on both axes.
        Icons::paint(p, Icon::photoCamera,
                     QRectF(0, 0, 15, 15).translated(badge.center() - QPointF(7.5, 7.5)),
                     theme.onGold);
    }

private:
    ProfileAvatar* _avatar;
};

ProfileAvatar::ProfileAvatar(QWidget* parent)
    : QAbstractButton(parent),
      _picture(new PlayerAvatarWidget({}, this)),
      _overlay(new Overlay(this)),
      _spinner(new Spinner(26, this)) {
    setObjectName(QStringLiteral("profile-avatar"));
    setFixedSize(kFrame, kFrame);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    _picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The button's size is fixed, so one geometry call covers it for good.
    _overlay->setGeometry(rect());
    _spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The spinner is 26 across, so moving its corner by 13 centres it on the avatar.
    _spinner->move(avatarRect().center().toPoint() - QPoint(13, 13));
    _spinner->hide();
}

QRectF ProfileAvatar::avatarRect() const {
    // Half the size difference on each side centres the avatar in the frame.
    const qreal inset = (kFrame - kAvatar) / 2.0;
    return {inset, inset, qreal(kAvatar), qreal(kAvatar)};
}

QRectF ProfileAvatar::badgeRect() const {
    // 2 outside the ringed avatar's box, at its bottom trailing corner.
    const QRectF ringed = avatarRect().adjusted(-kRing, -kRing, kRing, kRing);
    const qreal bottom = ringed.bottom() + 2;
    // The badge's outer edges lie 2 beyond the ringed box: bottom at ringed.bottom() + 2, and the
    // right edge at ringed.right() + 2 left to right, or the left edge at ringed.left() - 2 right
    // to left.
    const qreal left = isRightToLeft() ? ringed.left() - 2 : ringed.right() + 2 - kBadge;
    return {left, bottom - kBadge, qreal(kBadge), qreal(kBadge)};
}

void ProfileAvatar::show(const QString& avatarUrl, const QString& fallback, bool vip) {
    const PlayerAvatarSpec spec{avatarUrl, fallback, kAvatar, VorlenTheme::of(this).surfaceHigh,
                                1.2};
    // The spec is replaced only when the URL, fallback or ring colour changes; size and ring width
    // never vary.
    if (_picture->spec().avatarUrl != spec.avatarUrl || _picture->spec().fallback != fallback ||
        _picture->spec().ringColor != spec.ringColor) {
        _picture->setSpec(spec);
    }
    _picture->move(avatarRect().topLeft().toPoint());
    _vip = vip;
    update();
    _overlay->update();
}

void ProfileAvatar::setBusy(bool busy) {
    _busy = busy;
    setEnabledKeepingFocus(this, !busy);
    _spinner->setVisible(busy);
    // Raising keeps the spinner above the picture and the overlay whenever it is shown.
    _spinner->raise();
    _overlay->update();
}

void ProfileAvatar::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ringed = avatarRect().adjusted(-kRing, -kRing, kRing, kRing);
    // A gold glow at 35% opacity and 16 blur, centred on the ringed avatar.
    paintShadow(p, ringed, ringed.width() / 2, {withOpacity(theme.gold, 0.35), 16, {0, 0}, 0});
    if (!_vip) {  // members wear the gold frame instead
        p.setPen(Qt::NoPen);
        p.setBrush(theme.gold);
        p.drawEllipse(ringed);
    }
    if (showsFocusRing(this))
        paintFocusRing(p, ringed.adjusted(-4, -4, 4, 4), ringed.width() / 2 + 4, theme);
}

}  // namespace vorlen
