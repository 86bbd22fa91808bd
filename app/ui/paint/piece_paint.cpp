#include "app/ui/paint/piece_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "app/ui/paint/gaussian_blur.h"
#include "app/ui/paint/sprite_cache.h"

namespace vorlen::PiecePaint {

QFont font(double px, int weight) {
    QFont f;
    // Logical DPI is 96 on every target, so a point is 4/3 of a pixel; pixel sizes would round.
    f.setPointSizeF(std::max(1.0, px * 0.75));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    return f;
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
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, static_cast<int>(align | Qt::TextSingleLine), shown);
    p.restore();
}

void drawShrunk(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                const QColor& color) {
    const double width = textWidth(font, text);
    const double scale = width > box.width() && width > 0 ? box.width() / width : 1.0;
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.translate(box.center());
    p.scale(scale, scale);
    const QRectF local(-std::max(width, box.width()) / 2 / scale, -box.height() / 2 / scale,
                       std::max(width, box.width()) / scale, box.height() / scale);
    p.drawText(local, Qt::AlignCenter | Qt::TextSingleLine, text);
    p.restore();
}

double drawWrapped(QPainter* p, const QPointF& topLeft, double width, const QString& text,
                   const QFont& font, const QColor& color, Qt::Alignment align, int maxLines) {
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (p) option.setTextDirection(p->layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<int, int>> lines;  // start, length
    double y = 0;
    bool cut = false;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        if (maxLines > 0 && static_cast<int>(lines.size()) == maxLines) {
            cut = true;
            break;
        }
        line.setLineWidth(width);
        lines.emplace_back(line.textStart(), line.textLength());
        y += metrics.height();
    }
    layout.endLayout();
    if (!p) return y;
    p->save();
    p->setFont(font);
    p->setPen(color);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QString part = text.mid(lines[i].first, lines[i].second).trimmed();
        if (cut && i + 1 == lines.size()) {
            part = metrics.elidedText(text.mid(lines[i].first), Qt::ElideRight, width);
        }
        const QRectF box(topLeft.x(), topLeft.y() + i * metrics.height(), width, metrics.height());
        p->drawText(box,
                    static_cast<int>((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                                     Qt::TextSingleLine),
                    part);
    }
    p->restore();
    return y;
}

QPainterPath roundedBox(const QRectF& box, double radius) {
    const double r = std::min(radius, std::min(box.width(), box.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(box, r, r);
    return path;
}

void softShadow(QPainter& p, const QRectF& box, double radius, const QColor& color,
                double blurRadius, QPointF offset) {
    static SpriteCache cache(8 * 1024 * 1024);
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Blur radius to Gaussian sigma, as the usual box-shadow convention has it.
    const double sigma = 0.57735 * blurRadius + 0.5;
    const double pad = std::ceil(3 * sigma);
    const QSize size(static_cast<int>(std::ceil((box.width() + 2 * pad) * dpr)),
                     static_cast<int>(std::ceil((box.height() + 2 * pad) * dpr)));
    const QString key = QStringLiteral("%1x%2 r%3 b%4 %5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius * dpr, 0, 'f', 1)
                            .arg(sigma * dpr, 0, 'f', 2)
                            .arg(color.rgba(), 8, 16);
    const QImage image = cache.get(key, [&] {
        return softLayer(size, sigma * dpr, [&](QPainter& layer) {
            layer.setPen(Qt::NoPen);
            layer.setBrush(color);
            layer.drawPath(roundedBox(
                QRectF(pad * dpr, pad * dpr, box.width() * dpr, box.height() * dpr), radius * dpr));
        });
    });
    p.drawImage(QRectF(box.x() - pad + offset.x(), box.y() - pad + offset.y(),
                       box.width() + 2 * pad, box.height() + 2 * pad),
                image);
}

std::vector<QRectF> centredRow(const QRectF& area, const std::vector<double>& widths, double gap,
                               Qt::LayoutDirection direction) {
    double total = 0;
    for (double w : widths) total += w;
    if (!widths.empty()) total += gap * static_cast<double>(widths.size() - 1);
    std::vector<QRectF> rects;
    double x = area.center().x() - total / 2;
    for (double w : widths) {
        rects.emplace_back(x, area.top(), w, area.height());
        x += w + gap;
    }
    if (direction == Qt::RightToLeft) {
        for (auto& r : rects) r.moveLeft(2 * area.center().x() - r.right());
    }
    return rects;
}

void drawArrow(QPainter& p, const QRectF& box, bool up, const QColor& color) {
    const double w = box.width(), h = box.height();
    const double x = box.left(), y = box.top();
    QPainterPath path;
    // A shaft with a triangular head, as the usual "arrow upward" glyph.
    path.moveTo(x + 0.5 * w, y + 0.17 * h);
    path.lineTo(x + 0.83 * w, y + 0.5 * h);
    path.lineTo(x + 0.71 * w, y + 0.62 * h);
    path.lineTo(x + 0.58 * w, y + 0.49 * h);
    path.lineTo(x + 0.58 * w, y + 0.83 * h);
    path.lineTo(x + 0.42 * w, y + 0.83 * h);
    path.lineTo(x + 0.42 * w, y + 0.49 * h);
    path.lineTo(x + 0.29 * w, y + 0.62 * h);
    path.lineTo(x + 0.17 * w, y + 0.5 * h);
    path.closeSubpath();
    p.save();
    if (!up) {
        p.translate(box.center());
        p.scale(1, -1);
        p.translate(-box.center());
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, color);
    p.restore();
}

}  // namespace vorlen::PiecePaint
