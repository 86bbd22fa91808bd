#include "app/ui/kit/paint.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <vector>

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

void blitWhole(QPainter& painter, QPointF topLeft, const QImage& drawn, QPointF origin) {
    const QPointF corner = painter.deviceTransform().map(topLeft) - origin;
    const QPointF pixel(std::round(corner.x()), std::round(corner.y()));
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.save();
    painter.setWorldTransform(QTransform());
    // Without a world transform the device transform still holds the widget's offset in its
    // window and the pixel ratio: the pixel corner is mapped back through it, not drawn at it.
    const QTransform toDevice = painter.deviceTransform();
    painter.drawImage(QRectF(toDevice.inverted().map(pixel), QSizeF(drawn.size()) / ratio), drawn);
    painter.restore();
}

namespace {

// A blur radius maps to a Gaussian sigma; the blur reaches three sigma beyond the shape.
qreal sigmaOf(qreal blur) {
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}
int blurMargin(qreal blur) {
    return int(std::ceil(sigmaOf(blur) * 3));
}

// The blurred shadow of a rounded rectangle in `color`; cached by shape and colour in the
// window's pictures, so that repainting a panel costs one image draw.
QImage shadowImage(PictureCaches* caches, QSize size, qreal radius, qreal blur,
                   const QColor& color) {
    const QString key = QStringLiteral("%1x%2r%3b%4c%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius, 0, 'f', 2)
                            .arg(blur, 0, 'f', 2)
                            .arg(color.rgba(), 0, 16);
    const auto make = [&] {
        const int margin = blurMargin(blur);
        const QSize full = size + QSize(2 * margin, 2 * margin);
        return softLayer(full, sigmaOf(blur), [&](QPainter& p) {
            p.fillPath(roundedRect(QRectF(margin, margin, size.width(), size.height()), radius),
                       color);
        });
    };
    return caches ? caches->shadows.get(key, make) : make();
}

// One side of a stretched shadow: the picture's start and end kept, its middle pixel drawn
// over `length - picture` extra pixels.
struct Span {
    int source;
    int sourceLength;
    qreal target;
    qreal targetLength;
};
std::vector<Span> spans(int picture, int length, int middle) {
    if (picture == length) return {{0, picture, 0, qreal(length)}};
    return {{0, middle, 0, qreal(middle)},
            {middle, 1, qreal(middle), qreal(length - picture + 1)},
            {middle + 1, picture - middle - 1, qreal(length - picture + middle + 1),
             qreal(picture - middle - 1)}};
}

}  // namespace

void paintShadow(QPainter& painter, const QRectF& rect, qreal radius, const Shadow& shadow) {
    if (shadow.color.alpha() == 0) return;
    const QRectF shape = rect.adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread)
                             .translated(shadow.offset);
    if (shape.width() <= 0 || shape.height() <= 0) return;
    const QSize size(qMax(1, qRound(shape.width())), qMax(1, qRound(shape.height())));
    const qreal corner = qMax<qreal>(0, radius + shadow.spread);
    // Along a straight side, away from the corners by more than the blur reaches, a blurred
    // rounded rectangle is the same at every point: a long side is drawn from a short one with
    // its middle stretched, so a large panel keeps a small picture, whatever its size.
    const int margin = blurMargin(shadow.blur);
    const int reach =
        int(std::ceil(qMin(corner, qMin(shape.width(), shape.height()) / 2))) + margin + 2;
    const QSize drawn(qMin(size.width(), 2 * reach + 3), qMin(size.height(), 2 * reach + 3));
    const QImage mask = shadowImage(picturesFor(painter), drawn, corner, shadow.blur, shadow.color);
    const qreal inset = (mask.width() - drawn.width()) / 2.0;
    const QPointF origin(std::round(shape.left() - inset), std::round(shape.top() - inset));
    if (drawn == size) {
        painter.drawImage(origin, mask);
        return;
    }
    const int middle = int(inset) + reach + 1;
    const QSize whole = size + (mask.size() - drawn);
    for (const Span& x : spans(mask.width(), whole.width(), middle)) {
        for (const Span& y : spans(mask.height(), whole.height(), middle)) {
            painter.drawImage(QRectF(origin.x() + x.target, origin.y() + y.target, x.targetLength,
                                     y.targetLength),
                              mask, QRect(x.source, y.source, x.sourceLength, y.sourceLength));
        }
    }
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
