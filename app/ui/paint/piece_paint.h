#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace vorlen {

// Small drawing helpers shared by the painted table pieces (bid bar, badges, bubbles, result
// panel). Every text here is drawn as plain text: no markup is ever interpreted.
namespace PiecePaint {

// The paragraph direction of a text by its first strong character: outside text (names, chat)
// reads in its own direction whatever the language of the screen.
Qt::LayoutDirection directionOf(const QString& text);

// Width of one line of `text` in `font`.
double textWidth(const QFont& font, const QString& text);
// Height of one line box of `font`.
double lineHeight(const QFont& font);

// One line of text in `box`, aligned; cut with an ellipsis when wider than the box.
void drawLine(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
              const QColor& color, Qt::Alignment align = Qt::AlignCenter);
// One line of text centred in `box`, scaled down as a whole when wider than the box.
void drawShrunk(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                const QColor& color);
// Word-wrapped text in a box of width `width`, at most `maxLines` lines (0 = no limit) with an
// ellipsis on the last; returns the height used. With `p` null it only measures.
double drawWrapped(QPainter* p, const QPointF& topLeft, double width, const QString& text,
                   const QFont& font, const QColor& color, Qt::Alignment align, int maxLines = 0);

// Positions of items of the given widths in one row centred in `area`, `gap` apart, laid out
// from the right for right-to-left. Returned in item order.
std::vector<QRectF> centredRow(const QRectF& area, const std::vector<double>& widths, double gap,
                               Qt::LayoutDirection direction);

// One piece's last painting, kept as a bitmap: pieces that stay still while the table animates
// around them are painted once and then only blitted. The picture is remade whenever `key`
// (everything the painting depends on) or the device pixel ratio changes.
class Snapshot {
public:
    // Draws `area` of the piece through the cache; `paint` draws in the painter's coordinates.
    void draw(QPainter& p, const QRectF& area, const QString& key,
              const std::function<void(QPainter&)>& paint);
    void clear() { _image = QImage(); }

private:
    QImage _image;
    QString _key;
    QRectF _area;
};

// The same for small pieces painted by value (badges): bitmaps in the pieces cache of the
// caches in use, keyed by everything the painting depends on.
void drawCached(QPainter& p, const QRectF& area, const QString& key,
                const std::function<void(QPainter&)>& paint);
// The same for a label's text, kept within a budget of its own: shaping a text again, and
// decoding its colour emoji again, is most of what repainting a list of cards costs.
void drawCachedText(QPainter& p, const QRectF& area, const QString& key,
                    const std::function<void(QPainter&)>& paint);

}  // namespace PiecePaint
}  // namespace vorlen
