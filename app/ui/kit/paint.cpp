#include "app/ui/kit/paint.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cmath>

#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/gaussian_blur.h"
#include "app/ui/paint/picture_caches.h"

namespace vorlen {

QColor ThemeColor::resolve(const VorlenTheme& theme) const {
    const QColor base = _role ? theme.*_role : _fixed;
    return withOpacity(base, _opacity);
}

QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(float(color.alphaF() * qBound<qreal>(0, opacity, 1)));
    return color;
}

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(float(qBound<qreal>(0, alpha, 1)));
    return color;
}

QColor shiftLightness(const QColor& color, qreal amount) {
    float h, s, l, a;
    color.getHslF(&h, &s, &l, &a);
    return QColor::fromHslF(h, s, qBound<float>(0, l + float(amount), 1), a).toRgb();
}

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    const qreal r = qMin(radius, qMin(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

QPainterPath topRoundedRect(const QRectF& rect, qreal radius) {
    const qreal r = qMin(radius, qMin(rect.width() / 2, rect.height()));
    QPainterPath path;
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + r);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(rect.right() - r, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

namespace {

// Where a shadow's shape lies and its size in whole pixels; empty when there is no shadow.
struct ShadowShape {
    QRectF rect;
    QSize size;
    qreal radius = 0;
};

ShadowShape shadowShape(const QRectF& rect, qreal radius, const Shadow& shadow) {
    if (shadow.color.alpha() == 0) return {};
    const QRectF shape = rect.adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread)
                             .translated(shadow.offset);
    if (shape.width() <= 0 || shape.height() <= 0) return {};
    return {shape, QSize(qMax(1, qRound(shape.width())), qMax(1, qRound(shape.height()))),
            qMax<qreal>(0, radius + shadow.spread)};
}

// The blurred shadow of a rounded rectangle in `color`.
QImage shadowMask(QSize size, qreal radius, qreal blur, const QColor& color) {
    // A blur radius maps to a Gaussian sigma; the blur reaches three sigma beyond the shape.
    const qreal sigma = blur > 0 ? blur * 0.57735 + 0.5 : 0;
    const int margin = int(std::ceil(sigma * 3));
    const QSize full = size + QSize(2 * margin, 2 * margin);
    return softLayer(full, sigma, [&](QPainter& p) {
        p.fillPath(roundedRect(QRectF(margin, margin, size.width(), size.height()), radius), color);
    });
}

// Where a mask made for `shape` goes.
QPointF maskPlace(const ShadowShape& shape, const QImage& mask) {
    const qreal margin = (mask.width() - shape.size.width()) / 2.0;
    return shape.rect.topLeft() - QPointF(margin, margin);
}

}  // namespace

void paintShadow(QPainter& painter, const QRectF& rect, qreal radius, const Shadow& shadow) {
    const ShadowShape shape = shadowShape(rect, radius, shadow);
    if (shape.size.isEmpty()) return;
    // Cached by shape and colour in the window's pictures, so that repainting a panel costs one
    // image draw.
    const QString key = QStringLiteral("%1x%2r%3b%4c%5")
                            .arg(shape.size.width())
                            .arg(shape.size.height())
                            .arg(shape.radius, 0, 'f', 2)
                            .arg(shadow.blur, 0, 'f', 2)
                            .arg(shadow.color.rgba(), 0, 16);
    const QImage mask = picturesFor(painter).shadows.get(
        key, [&] { return shadowMask(shape.size, shape.radius, shadow.blur, shadow.color); });
    painter.drawImage(maskPlace(shape, mask), mask);
}

ShadowPicture shadowPicture(const QRectF& rect, qreal radius, const Shadow& shadow) {
    const ShadowShape shape = shadowShape(rect, radius, shadow);
    if (shape.size.isEmpty()) return {};
    QImage mask = shadowMask(shape.size, shape.radius, shadow.blur, shadow.color);
    const QPointF at = maskPlace(shape, mask);
    return {std::move(mask), at};
}

bool showsFocusRing(const QWidget* widget) {
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius, const VorlenTheme& theme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(theme.textPrimary, 2));
    painter.drawPath(roundedRect(rect.adjusted(1, 1, -1, -1), qMax<qreal>(0, radius - 1)));
    painter.restore();
}

}  // namespace vorlen
