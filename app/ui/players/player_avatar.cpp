/*
 * Turns avatar paths into addresses, picks a fallback initial and paints the round avatar: a
 * filled disc clipped to a circle, the initial and/or the cropped picture, then a ring. The widget
 * owns one AvatarPicture and waits for its first paint before asking for the picture. After that,
 * setSpec asks again at once. Each request is sized in device pixels. When a picture arrives, its
 * callback repaints the widget while it fades in, and paint blends it over the initial using the
 * opacity for the scheduler's current time.
 */
#include "app/ui/players/player_avatar.h"

#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

#include "app/l10n/app_localizations.h"
#include "app/net/api_config.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/contrast.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/network_images.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/scope.h"
#include "app/ui/paint/piece_paint.h"
#include "app/ui/players/avatar_address.h"

namespace vorlen {

namespace {

// The least contrast of an initial with the disc; small avatars draw it small.
constexpr double kInitialContrast = 4.5;

}  // namespace

std::optional<QString> PlayerAvatar::absolute(const QString& path, const QObject* within) {
    // A non-widget `within` casts to null; when no scope is found, the current config's base is
    // used.
    const AppScope* scope = AppScope::maybeOf(qobject_cast<const QWidget*>(within));
    const ApiConfig api = scope ? scope->apiConfig() : ApiConfig::current();
    return avatarAddress(api.httpBase(), path);
}

QString PlayerAvatar::initialOf(const QString& name, const AppLocalizations& l10n) {
    const QString shown = name.trimmed();
    if (shown.isEmpty()) return tr2(l10n, u"?", u"؟");
    // Splitting on grapheme boundaries keeps a character made of several code units whole, such as
    // an emoji with a modifier or a letter with a combining mark.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shown);
    const qsizetype end = finder.toNextBoundary();
    // When no boundary is found (end is 0 or negative), only the first code unit is used.
    return end > 0 ? shown.left(end) : shown.left(1);
}

void PlayerAvatar::paint(QPainter& p, const QRectF& box, const PlayerAvatarSpec& spec,
                         const VorlenTheme& theme, const QImage& picture, double pictureOpacity) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(box);
    p.setClipPath(circle, Qt::IntersectClip);
    p.fillPath(circle, theme.surfaceHigh);
    // The initial is also drawn while the picture fades in, so it shows through the translucent
    // picture instead of leaving a bare disc.
    if (picture.isNull() || pictureOpacity < 1) {
        // A light palette's pale gold is darkened until the initial reads on the disc.
        PiecePaint::drawLine(p, box, spec.fallback, Fonts::sans(0.46 * spec.size, 800),
                             legibleOn(theme.goldLight, theme.surfaceHigh, kInitialContrast));
    }
    if (!picture.isNull() && pictureOpacity > 0) {
        // The fade is multiplied into the painter's current opacity, so an avatar drawn inside a
        // faded parent stays faded too.
        p.setOpacity(p.opacity() * pictureOpacity);
        // Cover the disc: crop the picture's centre to a square.
        const double side = std::min(picture.width(), picture.height());
        // For a 120×80 picture, side is 80 and the source is (20, 0, 80, 80), which is the centred
        // square.
        const QRectF source((picture.width() - side) / 2, (picture.height() - side) / 2, side,
                            side);
        p.drawImage(box, picture, source);
    }
    // The clip and opacity are undone here, so the ring below is neither cut by the circle nor
    // faded.
    p.restore();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = spec.ringWidth;
    p.setPen(QPen(spec.ringColor.value_or(theme.outline), w));
    p.setBrush(Qt::NoBrush);
    // The ring is inset by half the pen width so the whole stroke stays inside box. With w = 1.2,
    // each edge moves in by 0.6.
    p.drawEllipse(box.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    p.restore();
}

void AvatarPicture::setPath(const QString& avatarUrl, QObject* context,
                            std::function<void()> onChange, NetworkImages* images, QSize box) {
    // An unchanged path is not loaded again. A path the loader refused left _path empty, so it
    // never equals and is retried.
    if (_path == avatarUrl) return;
    const auto address = PlayerAvatar::absolute(avatarUrl, context);
    const bool taken = _remote.setUrl(address ? QUrl(*address) : QUrl(), context,
                                      std::move(onChange), images, box);
    // Only a path the loader took is remembered, so asked() stays false and the next paint tries
    // again.
    _path = taken ? std::optional(avatarUrl) : std::nullopt;
}

PlayerAvatarWidget::PlayerAvatarWidget(PlayerAvatarSpec spec, QWidget* parent) : QWidget(parent) {
    setSpec(std::move(spec));
}

void PlayerAvatarWidget::setSpec(PlayerAvatarSpec spec) {
    _spec = std::move(spec);
    setFixedSize(sizeHint());
    // An avatar painted before asks at once; any other at its first paint.
    if (_painted) load();
    update();
}

QSize PlayerAvatarWidget::sizeHint() const {
    const int side = static_cast<int>(std::ceil(_spec.size));
    return {side, side};
}

void PlayerAvatarWidget::load() {
    // The request is in device pixels. For example, size 40 at a ratio of 2 asks for 80×80.
    const int side = static_cast<int>(std::ceil(_spec.size * devicePixelRatioF()));
    _picture.setPath(_spec.avatarUrl, this, [this] { _picture.repaintWhileFading(this); }, nullptr,
                     {side, side});
}

void PlayerAvatarWidget::paintEvent(QPaintEvent*) {
    _painted = true;
    // Each paint schedules a load until the current path has been taken. _loadPosted is passed
    // along with the request.
    if (!_picture.asked(_spec.avatarUrl)) loadAfterPaint(this, _loadPosted, [this] { load(); });
    QPainter p(this);
    PlayerAvatar::paint(p, QRectF(0, 0, _spec.size, _spec.size), _spec, VorlenTheme::of(this),
                        _picture.image(), _picture.opacity(Scheduler::instance().nowMs()));
}

}  // namespace vorlen
