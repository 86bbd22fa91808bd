#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

namespace vorlen {

class CardFace;
class CardBack;

// A card rasterised at one device width. `margin` is where the card box starts inside the
// image (shadows and glows reach beyond the card).
struct CardSprite {
    QImage image;
    QPointF margin;
    int cardDeviceWidth = 1;
};

// Bitmaps of cards and their shadows, made once per (card, device-pixel width) from the
// recorded pictures and reused on every frame.
namespace CardSprites {
CardSprite face(const CardFace& face, int deviceWidth);
CardSprite back(const CardBack& back, int deviceWidth);
CardSprite shadow(int deviceWidth);
CardSprite glow(int deviceWidth, double pixelRatio, const QColor& color);
}  // namespace CardSprites

}  // namespace vorlen
