#include "app/ui/cards/card_sprites.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "app/ui/cards/card_views.h"
#include "app/ui/paint/gaussian_blur.h"
#include "app/ui/paint/sprite_cache.h"

namespace vorlen {

namespace {

SpriteCache& cache() {
    static SpriteCache instance(160LL * 1024 * 1024);
    return instance;
}

int heightFor(int deviceWidth) {
    return qRound(CardShell::heightFor(deviceWidth));
}

template <typename Content>
CardSprite content(const QString& key, int deviceWidth, const Content& card) {
    QImage image = cache().get(key + QLatin1Char('@') + QString::number(deviceWidth), [&] {
        QImage img(deviceWidth, heightFor(deviceWidth), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        card.paintContent(p, QRectF(0, 0, deviceWidth, CardShell::heightFor(deviceWidth)));
        return img;
    });
    return {image, {0, 0}, deviceWidth};
}

// A blurred rounded card outline, offset by `offsetY` and grown by `spread` (device pixels).
CardSprite softOutline(const QString& key, int deviceWidth, double sigma, double offsetY,
                       double spread, const QColor& color) {
    const double margin = std::ceil(3 * sigma + spread);
    QImage image = cache().get(key, [&] {
        const QSize size(qRound(deviceWidth + 2 * margin),
                         qRound(heightFor(deviceWidth) + 2 * margin));
        return softLayer(size, sigma, [&](QPainter& p) {
            const QRectF card(margin, margin + offsetY, deviceWidth,
                              CardShell::heightFor(deviceWidth));
            const QRectF grown = card.adjusted(-spread, -spread, spread, spread);
            const double r = CardShell::radiusFor(deviceWidth) + spread;
            QPainterPath path;
            path.addRoundedRect(grown, r, r);
            p.fillPath(path, color);
        });
    });
    return {image, {margin, margin}, deviceWidth};
}

// A blur radius as the UI toolkits give it, turned into a Gaussian sigma.
double sigmaOfRadius(double radius) {
    return radius > 0 ? 0.57735 * radius + 0.5 : 0;
}

}  // namespace

namespace CardSprites {

CardSprite face(const CardFace& face, int deviceWidth) {
    return content(cardArtKey(face.card()), deviceWidth, face);
}

CardSprite back(const CardBack& back, int deviceWidth) {
    return content(back.key(), deviceWidth, back);
}

CardSprite shadow(int deviceWidth) {
    return softOutline(QStringLiteral("shadow@%1").arg(deviceWidth), deviceWidth,
                       sigmaOfRadius(0.11 * deviceWidth), 0.045 * deviceWidth, 0,
                       QColor(0, 0, 0, 0x33));
}

CardSprite glow(int deviceWidth, double pixelRatio, const QColor& color) {
    // Blur 14 and spread 1 are logical sizes, so they grow with the pixel ratio.
    const QColor tint(color.red(), color.green(), color.blue(), qRound(color.alpha() * 0.55));
    return softOutline(
        QStringLiteral("glow@%1x%2#%3").arg(deviceWidth).arg(pixelRatio).arg(tint.rgba(), 8, 16),
        deviceWidth, sigmaOfRadius(14) * pixelRatio, 0, pixelRatio, tint);
}

}  // namespace CardSprites

}  // namespace vorlen
