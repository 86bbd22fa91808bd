#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>

#include "card.h"

class QPainter;

namespace vorlen {

struct CardSprite;

// The frame every card wears: a soft drop shadow under a rounded outline, the content clipped
// to it, and a gloss over it.
class CardShell {
public:
    // Corner radius of a card of that width.
    static double radiusFor(double width) { return 0.055 * width; }
    static double heightFor(double width) { return 1.4 * width; }
    // The largest 100 : 140 box centred in `area`.
    static QRectF fit(const QRectF& area);

    static void paintShadow(QPainter& painter, const QRectF& box);
    static void paintGloss(QPainter& painter, const QRectF& box);
    // The gold glow of a lifted card in the hand: blur radius 14, spread 1.
    static void paintGlow(QPainter& painter, const QRectF& box, const QColor& color);
};

// A face-up card. Paints the cached picture with the rank characters in the corners; without
// the picture, the frame and ranks over nothing.
class CardFace {
public:
    explicit CardFace(Card card) : _card(card) {}

    Card card() const { return _card; }
    // Paints shadow and card into `box` (expected 100 : 140) from bitmaps cached per device width.
    void paint(QPainter& painter, const QRectF& box) const;
    // The card content (picture, ranks, gloss, clipped to the outline) drawn from vectors; the
    // cached bitmaps are made from it.
    void paintContent(QPainter& painter, const QRectF& box) const;
    // What the content is drawn from, as copies of its own: a picture or a path is not shared
    // between threads (playing one and filling one write to it), so a bitmap made on another
    // thread is drawn from these. Null without the card's picture.
    struct Art {
        QByteArray picture;  // the recorded picture's data
        QPainterPath rank;
    };
    std::shared_ptr<const Art> art() const;
    // The same content from `art`, on any thread.
    void paintContent(QPainter& painter, const QRectF& box, const Art& art) const;
    // Starts making, on the work pool, the bitmap paint() draws from, `width` wide on a device
    // of pixel ratio `ratio`, and the turned copy it draws from once the card rests turned by
    // `radians`: the frame that first shows the card there only blits it, and no frame waits
    // for either.
    void prepareTurn(double width, double ratio, double radians) const;

    // Size of the rank characters for a card of height `height`.
    static double rankFontSize(Rank rank, double height);

private:
    void paintContentFrom(QPainter& painter, const QRectF& box, const QPicture* picture,
                          const QPainterPath& rank) const;

    Card _card;
};

// A face-down card. Draws nothing at all when its picture is not cached.
class CardBack {
public:
    explicit CardBack(QString style = QStringLiteral("zellij")) : _style(std::move(style)) {}

    QString key() const { return QStringLiteral("B:") + _style; }
    void paint(QPainter& painter, const QRectF& box) const;
    // Paints a back from its sprite made already, as paint() does: on any thread.
    static void paint(QPainter& painter, const QRectF& box, const CardSprite& sprite);
    void paintContent(QPainter& painter, const QRectF& box) const;
    // The same from `picture`, the back's recorded picture or a copy of it.
    static void paintContent(QPainter& painter, const QRectF& box, const QPicture& picture);

private:
    QString _style;
};

QString cardArtKey(Card card);

// A card under a veil: its rounded outline filled with a translucent colour, as the hand's dimmed
// cards wear it. Filling a tilted rounded outline smoothly costs Qt's rasteriser some 0.4 ms a
// card whatever the clip, on every frame that repaints it; a veil that rests is kept as a bitmap
// of exactly those pixels (the fill at the same place within its pixel, moved by whole pixels),
// so that drawing it is a blit.
namespace CardVeil {
// Paints the veil over `box` as the painter places it: the kept bitmap of that place, else the
// fill itself, and then (at full opacity, with caches in use) its bitmap starts on the work pool.
// A veil not `resting`, over a card in motion, is filled: no later frame draws that place again.
void paint(QPainter& painter, const QRectF& box, const QColor& color, bool resting = true);
// Starts the bitmap of the veil over `box` placed by `device` (to device pixels) on the work
// pool, unless it is kept or being made: for a card known to come to rest there.
void prepare(const QTransform& device, const QRectF& box, const QColor& color);
}  // namespace CardVeil

}  // namespace vorlen
