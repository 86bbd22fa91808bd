/*
 * Paints the start-up splash: a vertical gradient, then a centred column of icon, product name and
 * indeterminate bar that fades and grows in. The entrance animation starts on the first show only;
 * the bar loops while the widget is shown and stops when it is hidden, and both animations call
 * update() on each tick. The icon and its two shadows are painted once into a cached image keyed
 * on pixel ratio, sub-pixel offset, palette name and product name, and later frames reuse that
 * image. When the icon asset cannot be read, a rounded tile with the first grapheme of the name is
 * drawn in its place.
 */
#include "app/ui/splash/splash_screen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/progress.h"
#include "app/ui/paint/asset_images.h"

namespace vorlen {

namespace {

// The corner radius is 0.24 × 132 = 31.68.
constexpr qreal kIconRadius = 0.24 * SplashScreen::kIconSide;
constexpr qreal kGapAfterIcon = 20;
constexpr qreal kGapAfterName = 22;
constexpr QSizeF kBarSize(132, 4);

// The same font measures the column in columnRect and draws the name in paintEvent, so layout and
// text agree.
QFont nameFont(const QString& name) {
    QFont font = Fonts::sans(26, 900);
    Fonts::setLetterSpacing(font, name, 1);
    return font;
}

// A grapheme boundary keeps a combined character or an emoji whole; when the first boundary is not
// past zero, as with empty text, the text is returned unchanged.
QString firstGrapheme(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? text.left(end) : text;
}

}  // namespace

SplashScreen::SplashScreen(QWidget* parent, const QString& iconAsset)
    : QWidget(parent),
      _icon(AssetImages::read(iconAsset)),
      _entrance([this] { update(); }),
      _bar([this] { update(); }) {
    setObjectName(QStringLiteral("splash"));
    // Clicks pass through to whatever lies beneath the splash.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString SplashScreen::productName() {
    return tr2(u"Vorlen", u"فورلن");
}

QRectF SplashScreen::columnRect() const {
    const QFontMetricsF metrics(nameFont(productName()));
    // The column height is 132 + 20 + the name's line height + 22 + 4.
    const qreal height =
        kIconSide + kGapAfterIcon + metrics.height() + kGapAfterName + kBarSize.height();
    // The column is as wide as the wider of the icon and the name.
    const qreal width = qMax(kIconSide, metrics.horizontalAdvance(productName()));
    return {(this->width() - width) / 2, (this->height() - height) / 2, width, height};
}

void SplashScreen::showEvent(QShowEvent* event) {
    // The entrance plays once, however often the splash is shown again.
    if (!_entrance.started()) _entrance.start(kEntranceMs, Motion::easeOut());
    // The bar loop starts again on every show, because hideEvent stops it.
    _bar.loop(IndeterminateBar::kCycleMs);
    QWidget::showEvent(event);
}

void SplashScreen::hideEvent(QHideEvent* event) {
    _bar.stop();
    QWidget::hideEvent(event);
}

void SplashScreen::paintIcon(QPainter& painter, const QRectF& box, const QString& name) const {
    const VorlenTheme& theme = VorlenTheme::of(this);
    // A gold glow is painted first, then a dark shadow offset 10 pixels down.
    paintShadow(painter, box, kIconRadius, {withOpacity(theme.gold, 0.28), 34, {0, 0}, 2});
    paintShadow(painter, box, kIconRadius, {theme.shadow, 18, {0, 10}, 0});
    const QPainterPath corners = roundedRect(box, kIconRadius);
    // With no readable icon, the first grapheme of the name is drawn in gold on the surface
    // colour.
    if (_icon.isNull()) {
        painter.fillPath(corners, theme.surface);
        painter.setPen(theme.gold);
        painter.setFont(Fonts::sans(0.42 * kIconSide, 900));
        painter.drawText(box, Qt::AlignCenter, firstGrapheme(name));
        return;
    }
    painter.save();
    painter.setClipPath(corners, Qt::IntersectClip);
    // Cover: the picture fills the square, cut at its longer side.
    const QSizeF scaled = QSizeF(_icon.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center() - QPointF(scaled.width(), scaled.height()) / 2, scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, _icon);
    painter.restore();
}

void SplashScreen::drawIcon(QPainter& painter, const QRectF& icon, const QString& name) {
    // The picture keeps the icon's place within a device pixel and is drawn at a whole one, so
    // the settled icon looks exactly as if painted here. The saved palette and language may
    // arrive while the splash shows: they are part of what the picture was made for.
    const qreal ratio = devicePixelRatioF();
    // The picture starts one shadow reach above and to the left of the icon, so both shadows fit
    // inside it.
    const QPointF at = icon.topLeft() - QPointF(kIconShadowReach, kIconShadowReach);
    // With ratio 1.5 and at.x = 10.5, 15.75 floors to 15 device pixels, so whole.x = 10 and the
    // key records a 0.5 offset.
    const QPointF whole = QPointF(std::floor(at.x() * ratio), std::floor(at.y() * ratio)) / ratio;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(ratio)
                            .arg(at.x() - whole.x())
                            .arg(at.y() - whole.y())
                            .arg(VorlenTheme::of(this).name, name);
    // The picture is rebuilt only when the key changes, so the steady frames of the entrance do no
    // shadow painting.
    if (_iconPicture.isNull() || key != _iconPictureKey) {
        _iconPictureKey = key;
        // The side is 132 + 2 × 64 + 1 = 261; the extra pixel leaves room for the sub-pixel
        // offset.
        const qreal side = kIconSide + 2 * kIconShadowReach + 1;
        _iconPicture =
            QImage((QSizeF(side, side) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        _iconPicture.setDevicePixelRatio(ratio);
        _iconPicture.fill(Qt::transparent);
        QPainter p(&_iconPicture);
        p.setRenderHint(QPainter::Antialiasing);
        // The icon is painted relative to the whole-pixel origin, keeping its fractional offset
        // inside the picture.
        paintIcon(p, icon.translated(-whole), name);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(whole, _iconPicture);
    painter.restore();
}

void SplashScreen::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), theme.background);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, theme.backgroundTop);
    gradient.setColorAt(1, theme.backgroundBottom);
    painter.fillRect(rect(), gradient);

    const qreal v = _entrance.value();
    const QRectF column = columnRect();
    // As v goes from 0 to 1, the opacity rises with it and the column scales from 0.94 to 1 about
    // its own centre.
    painter.setOpacity(v);
    painter.translate(column.center());
    painter.scale(0.94 + 0.06 * v, 0.94 + 0.06 * v);
    painter.translate(-column.center());

    const QString name = productName();
    const qreal centerX = column.center().x();
    const QRectF icon(centerX - kIconSide / 2, column.top(), kIconSide, kIconSide);
    drawIcon(painter, icon, name);

    const QFont font = nameFont(name);
    const QFontMetricsF metrics(font);
    const QRectF nameBox(column.left(), icon.bottom() + kGapAfterIcon, column.width(),
                         metrics.height());
    painter.setFont(font);
    painter.setPen(theme.textPrimary);
    painter.drawText(nameBox, Qt::AlignCenter, name);

    const QRectF bar(QPointF(centerX - kBarSize.width() / 2, nameBox.bottom() + kGapAfterName),
                     kBarSize);
    // A bar that is not running is drawn still, at phase 0.3.
    const qreal phase = _bar.running() ? _bar.value() : 0.3;
    paintIndeterminateBar(painter, bar, theme.outline, theme.gold, phase, isRightToLeft());
}

}  // namespace vorlen
