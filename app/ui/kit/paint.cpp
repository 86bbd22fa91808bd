#include "app/ui/kit/paint.h"

#include <QCache>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace vorlen {

QColor ThemeColor::resolve(const VorlenTheme& theme) const {
    const QColor base = _role ? theme.*_role : _fixed;
    return withOpacity(base, _opacity);
}

QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(float(color.alphaF() * qBound<qreal>(0, opacity, 1)));
    return color;
}

QColor shiftLightness(const QColor& color, qreal amount) {
    float h, s, l, a;
    color.getHslF(&h, &s, &l, &a);
    return QColor::fromHslF(h, s, qBound<float>(0, l + float(amount), 1), a);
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

// One pass of a box blur over the alpha channel, along rows (horizontal) or columns.
void boxBlur(std::vector<float>& alpha, int width, int height, int radius, bool horizontal) {
    if (radius <= 0) return;
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    std::vector<float> line(length);
    const float scale = 1.0f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return horizontal ? alpha[l * width + i] : alpha[i * width + l];
        };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(qBound(0, i, length - 1));
        for (int i = 0; i < length; ++i) {
            line[i] = sum * scale;
            sum += at(qMin(i + radius + 1, length - 1)) - at(qMax(i - radius, 0));
        }
        for (int i = 0; i < length; ++i) at(i) = line[i];
    }
}

// The blurred shadow of a rounded rectangle in `color`; cached by shape and colour, so that
// repainting a panel costs one image draw.
QImage shadowImage(QSize size, qreal radius, qreal blur, const QColor& color) {
    static QCache<QString, QImage> cache(4 * 1024);  // about 16 MB of pixels
    const QString key = QStringLiteral("%1x%2r%3b%4c%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius, 0, 'f', 2)
                            .arg(blur, 0, 'f', 2)
                            .arg(color.rgba(), 0, 16);
    if (QImage* hit = cache.object(key)) return *hit;

    // A blur radius maps to a Gaussian sigma; three box passes approximate the Gaussian. Wide
    // blurs are computed on a smaller copy (k times) and scaled up: they hide the difference.
    const qreal sigma = blur > 0 ? blur * 0.57735 + 0.5 : 0;
    const int margin = int(std::ceil(sigma * 3));
    const QSize full = size + QSize(2 * margin, 2 * margin);
    const int k = qBound(1, int(sigma / 4), 8);
    const QSize small((full.width() + k - 1) / k, (full.height() + k - 1) / k);
    QImage shape(small, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(1.0 / k, 1.0 / k);
        p.fillPath(roundedRect(QRectF(margin, margin, size.width(), size.height()), radius),
                   Qt::white);
    }
    const int w = small.width();
    std::vector<float> alpha(size_t(w) * small.height());
    for (int y = 0; y < small.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < w; ++x) alpha[y * w + x] = float(qAlpha(row[x]));
    }
    const qreal smallSigma = sigma / k;
    const int box = int(std::lround((std::sqrt(4 * smallSigma * smallSigma + 1) - 1) / 2));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, w, small.height(), box, true);
        boxBlur(alpha, w, small.height(), box, false);
    }
    QImage blurred(small, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < small.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(blurred.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = qBound(0, int(alpha[y * w + x] + 0.5f), 255);
            row[x] = qRgba(a, a, a, a);
        }
    }
    QImage mask = k == 1
                      ? blurred
                      : blurred.scaled(small * k, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .copy(QRect(QPoint(0, 0), full));
    {
        QPainter tint(&mask);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(mask.rect(), color);
    }
    // The cache counts its cost in kilopixels.
    cache.insert(key, new QImage(mask), qMax(1, int(qint64(full.width()) * full.height() / 1024)));
    return mask;
}

}  // namespace

void paintShadow(QPainter& painter, const QRectF& rect, qreal radius, const Shadow& shadow) {
    if (shadow.color.alpha() == 0) return;
    const QRectF shape = rect.adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread)
                             .translated(shadow.offset);
    if (shape.width() <= 0 || shape.height() <= 0) return;
    const QSize size(qMax(1, qRound(shape.width())), qMax(1, qRound(shape.height())));
    const QImage mask =
        shadowImage(size, qMax<qreal>(0, radius + shadow.spread), shadow.blur, shadow.color);
    const qreal margin = (mask.width() - size.width()) / 2.0;
    painter.drawImage(QPointF(shape.left() - margin, shape.top() - margin), mask);
}

}  // namespace vorlen
