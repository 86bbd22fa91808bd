#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>

#include <functional>

namespace vorlen {

class CardFace;
class CardBack;

// A card rasterised at one device width. `margin` is where the card box starts inside the
// image (shadows and glows reach beyond the card).
struct CardSprite {
    QImage image;
    QPointF margin;
    int cardDeviceWidth = 1;
    // What the sprite is kept under; its turned copies are kept under it too, so they outlive
    // a sprite made again after the cache dropped it.
    QString key;
};

// Bitmaps of cards and their shadows, made once per (card, device-pixel width) from the
// recorded pictures and reused on every frame. Faces and backs include their drop shadow.
namespace CardSprites {
CardSprite face(const CardFace& face, int deviceWidth);
CardSprite back(const CardBack& back, int deviceWidth);
CardSprite shadow(int deviceWidth);
CardSprite glow(int deviceWidth, double pixelRatio, const QColor& color);

// Turned copies are made at multiples of a quarter degree: the far corner of a hand card moves
// by under half a pixel between two steps, and a card's resting angles repeat from deal to deal.
inline constexpr int kTurnStepCentiDegrees = 25;
int quantisedAngle(int centiDegrees);

// A sprite turned by an angle (hundredths of a degree, quantised) and resampled once, so a card
// that rests at a tilt is a plain blit. `origin` receives where the sprite's top-left corner lies
// in the turned image, made by drawing the sprite turned about that corner. Angles seen only once
// (animations) give a null image: the caller draws the sprite turned the same way itself instead
// of filling the cache with passing angles. The second request starts the copy on the work pool
// and the caller draws the sprite itself until the copy is kept.
QImage turned(const CardSprite& sprite, int centiDegrees, QPointF* origin);
// The turned copy of a face's sprite at `deviceWidth` if it is kept, found without the sprite
// (which may have left its cache meanwhile), with `origin` as turned() gives it; else a null
// image. Nothing is made or started.
QImage keptTurnedFace(const CardFace& face, int deviceWidth, int centiDegrees, QPointF* origin);
// Where the card box starts in a face's or back's sprite at `deviceWidth`.
QPointF faceMargin(int deviceWidth);
// The bytes of a face's or back's sprite at `deviceWidth`, and of its copy turned by
// `centiDegrees` (quantised; none upright).
qsizetype spriteBytes(int deviceWidth);
qsizetype turnedBytes(int deviceWidth, int centiDegrees);
// Starts the turned copy at once, unless it is kept or being made: for a card known to come to
// rest at that angle, so that the frame where it does blits the copy.
void prepareTurned(const CardSprite& sprite, int centiDegrees);
// The back at `deviceWidth` as a function to call on any thread: the kept sprite, or one made
// there from a copy of the back's picture (a null sprite without it). Nothing is kept.
std::function<CardSprite()> backAnywhere(const CardBack& back, int deviceWidth);
// The same for a face whose sprite may not be made yet: the sprite at `deviceWidth` is made on
// the work pool too, from copies of what it is drawn from, and both join the caches in use once
// made. Nothing happens outside any caches or without the card's picture.
void prepareFace(const CardFace& face, int deviceWidth, int centiDegrees);
}  // namespace CardSprites

}  // namespace vorlen
