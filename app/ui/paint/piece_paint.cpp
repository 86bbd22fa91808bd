/*
 * Text and layout helpers for painted pieces, plus caching of a piece's painting as a bitmap. The
 * text helpers first turn leading and trailing alignment into absolute left and right against the
 * painter's own direction, then set the painter's direction from the text itself, so a
 * right-to-left name on a left-to-right screen still sits where the screen expects. drawCached()
 * and drawCachedText() paint a piece once, through paintLayer(), into a transparent image at the
 * device's pixel ratio. That image is kept in the pieces or texts cache of the caches in use.
 * Snapshot keeps a single image of its own.
 */
#include "app/ui/paint/piece_paint.h"

#include "app/ui/paint/picture_caches.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vorlen::PiecePaint {

namespace {

// Leading and trailing resolved against the painter's direction, so that the text itself can be
// shaped in its own direction.
Qt::Alignment absolute(Qt::Alignment align, Qt::LayoutDirection direction) {
    // An alignment that is already absolute means the screen's left and right, so nothing is
    // flipped.
    if (align & Qt::AlignAbsolute) return align;
    Qt::Alignment horizontal = align & Qt::AlignHorizontal_Mask;
    const bool rtl = direction == Qt::RightToLeft;
    // Under a right-to-left painter, Qt's AlignLeft means the trailing side, so it becomes
    // AlignRight here. Centred and justified alignments pass through untouched.
    if (horizontal & Qt::AlignLeft)
        horizontal = rtl ? Qt::AlignRight : Qt::AlignLeft;
    else if (horizontal & Qt::AlignRight)
        horizontal = rtl ? Qt::AlignLeft : Qt::AlignRight;
    return horizontal | (align & Qt::AlignVertical_Mask) | Qt::AlignAbsolute;
}

}  // namespace

Qt::LayoutDirection directionOf(const QString& text) {
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

double textWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

double lineHeight(const QFont& font) {
    return QFontMetricsF(font).height();
}

void drawLine(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
              const QColor& color, Qt::Alignment align) {
    const QFontMetricsF metrics(font);
    // The text is elided at the box's width before drawing, so a long name ends in an ellipsis
    // instead of being clipped.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    // The alignment is resolved against the painter's direction before that direction is switched
    // to the text's own below; in the other order it would follow the text's side.
    const Qt::Alignment visual = absolute(align, p.layoutDirection());
    p.save();
    p.setLayoutDirection(directionOf(text));
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, static_cast<int>(visual | Qt::TextSingleLine), shown);
    p.restore();
}

void drawShrunk(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                const QColor& color) {
    const double width = textWidth(font, text);
    // The text is only ever shrunk. A text 150 wide in a box 100 wide is drawn at scale 2/3; a
    // narrower text is drawn at scale 1.
    const double scale = width > box.width() && width > 0 ? box.width() / width : 1.0;
    p.save();
    p.setLayoutDirection(directionOf(text));
    p.setFont(font);
    p.setPen(color);
    p.translate(box.center());
    p.scale(scale, scale);
    // In the scaled space the text keeps its natural width and the box's height grows to match.
    const double room = std::max(width, box.width());
    // In that example, a box 30 high becomes a local box 150 x 45, which the scale brings back to
    // 100 x 30 on screen.
    const QRectF local(-room / 2, -box.height() / 2 / scale, room, box.height() / scale);
    p.drawText(local, Qt::AlignCenter | Qt::TextSingleLine, text);
    p.restore();
}

double drawWrapped(QPainter* p, const QPointF& topLeft, double width, const QString& text,
                   const QFont& font, const QColor& color, Qt::Alignment align, int maxLines) {
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option(align);
    // Wraps at word boundaries, and inside a word only when the word alone is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(directionOf(text));
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<int, int>> lines;  // start, length
    double y = 0;
    bool cut = false;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // One line beyond maxLines is created only to learn whether text remains. That line is not
        // kept, and the last kept line is marked to be elided.
        if (maxLines > 0 && static_cast<int>(lines.size()) == maxLines) {
            cut = true;
            break;
        }
        line.setLineWidth(width);
        lines.emplace_back(line.textStart(), line.textLength());
        // The height advances by the font's line height rather than the layout's, matching the
        // boxes drawn below.
        y += metrics.height();
    }
    layout.endLayout();
    // With no painter, the layout is used only to count lines, and the height is returned without
    // drawing.
    if (!p) return y;
    const Qt::Alignment visual = absolute(align, p->layoutDirection());
    p->save();
    p->setLayoutDirection(directionOf(text));
    p->setFont(font);
    p->setPen(color);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Trimmed so that the spaces a wrap leaves at either end of a line do not shift the
        // aligned text.
        QString part = text.mid(lines[i].first, lines[i].second).trimmed();
        if (cut && i + 1 == lines.size()) {
            // The cut line is elided from its start to the end of the whole text, so its ellipsis
            // shows that more follows.
            part = metrics.elidedText(text.mid(lines[i].first), Qt::ElideRight, width);
        }
        const QRectF box(topLeft.x(), topLeft.y() + static_cast<qreal>(i) * metrics.height(), width,
                         metrics.height());
        p->drawText(box,
                    static_cast<int>((visual & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter |
                                     Qt::TextSingleLine),
                    part);
    }
    p->restore();
    return y;
}

std::vector<QRectF> centredRow(const QRectF& area, const std::vector<double>& widths, double gap,
                               Qt::LayoutDirection direction) {
    double total = 0;
    for (double w : widths) total += w;
    // Gaps go only between items: three items of width 20 with gap 5 take 70.
    if (!widths.empty()) total += gap * static_cast<double>(widths.size() - 1);
    std::vector<QRectF> rects;
    double x = area.center().x() - total / 2;
    for (double w : widths) {
        rects.emplace_back(x, area.top(), w, area.height());
        x += w + gap;
    }
    if (direction == Qt::RightToLeft) {
        // Each rect is mirrored about the area's centre, so the first item ends up rightmost while
        // the vector keeps item order.
        for (auto& r : rects) r.moveLeft(2 * area.center().x() - r.right());
    }
    return rects;
}

namespace {

QImage paintLayer(const QRectF& area, double dpr, Qt::LayoutDirection direction,
                  const std::function<void(QPainter&)>& paint) {
    // The image is sized in rounded device pixels, at least 1 x 1 so that an empty area still
    // yields a valid image. The pixel ratio lets the painter work in logical units.
    QImage image((area.size() * dpr).toSize().expandedTo({1, 1}),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter layer(&image);
    layer.setLayoutDirection(direction);
    // The translation lets `paint` draw in the same coordinates it would use on the target
    // painter.
    layer.translate(-area.topLeft());
    paint(layer);
    return image;
}

double pixelRatioOf(const QPainter& p) {
    // A painter with no device counts as ratio 1.
    return p.device() ? p.device()->devicePixelRatioF() : 1.0;
}

}  // namespace

namespace {

void drawCachedIn(SpriteCache PictureCaches::*cache, QPainter& p, const QRectF& area,
                  const QString& key, const std::function<void(QPainter&)>& paint) {
    const double dpr = pixelRatioOf(p);
    // The key holds the size and ratio, so one entry serves every place the piece stands.
    const QString fullKey = QStringLiteral("%1|%2x%3@%4|%5")
                                .arg(key)
                                .arg(area.width(), 0, 'f', 2)
                                .arg(area.height(), 0, 'f', 2)
                                .arg(dpr)
                                .arg(int(p.layoutDirection()));
    p.drawImage(area.topLeft(), PictureCaches::cached(cache, fullKey, [&] {
                    return paintLayer(area, dpr, p.layoutDirection(), paint);
                }));
}

}  // namespace

void drawCached(QPainter& p, const QRectF& area, const QString& key,
                const std::function<void(QPainter&)>& paint) {
    drawCachedIn(&PictureCaches::pieces, p, area, key, paint);
}

void drawCachedText(QPainter& p, const QRectF& area, const QString& key,
                    const std::function<void(QPainter&)>& paint) {
    drawCachedIn(&PictureCaches::texts, p, area, key, paint);
}

void Snapshot::draw(QPainter& p, const QRectF& area, const QString& key,
                    const std::function<void(QPainter&)>& paint) {
    const double dpr = pixelRatioOf(p);
    // The image is remade when the key, the area or the ratio changes. A piece that only moves
    // also remakes it, because the area's position is part of the check.
    if (_image.isNull() || _key != key || _area != area || _image.devicePixelRatio() != dpr) {
        _image = paintLayer(area, dpr, p.layoutDirection(), paint);
        _key = key;
        _area = area;
    }
    p.drawImage(area.topLeft(), _image);
}

}  // namespace vorlen::PiecePaint
