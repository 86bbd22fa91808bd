/*
 * Draws the seeded world's pictures in memory with QPainter and returns them as PNG bytes, so they
 * can be made without a display or fonts. seedPortrait draws a head and shoulders in one colour
 * over a background, and cupBanner draws a trophy in front of gold rays on a green gradient. Both
 * paint into an ARGB image and hand it to png, which encodes it into an in-memory buffer.
 */
#include "tools/fake_backend/server/seed_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace vorlen::server {
namespace {

// Encodes into a QBuffer rather than a file; if QImage::save fails, the buffer stays empty and the
// caller gets empty bytes.
QByteArray png(const QImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

}  // namespace

QByteArray seedPortrait(const QColor& background, const QColor& figure) {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    // The whole 256 x 256 square is filled with the background before the figure is drawn over it.
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(figure);
    // The head is an ellipse centred at (128, 100), 46 wide and 50 tall each way from the centre,
    // so it spans y 50 to 150.
    painter.drawEllipse(QPointF(128, 100), 46, 50);
    QPainterPath shoulders;
    shoulders.moveTo(40, 256);
    // The two curves meet at the neck (128, 160) and run down to the bottom edge at x 40 and x
    // 216. closeSubpath then joins them along the bottom row.
    shoulders.cubicTo(40, 180, 90, 160, 128, 160);
    shoulders.cubicTo(166, 160, 216, 180, 216, 256);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    painter.end();
    return png(image);
}

QByteArray cupBanner() {
    // The image is not filled here because the gradient fillRect below covers every pixel.
    QImage image(1200, 500, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient felt(0, 0, 1200, 500);
    felt.setColorAt(0, QColor(0x1B5E4A));
    felt.setColorAt(1, QColor(0x0B2F24));
    painter.fillRect(image.rect(), felt);
    // Rays from behind the cup.
    const QPointF centre(600, 260);
    painter.setPen(Qt::NoPen);
    // 18 rays start 20 degrees apart, each 8 degrees wide, leaving 12-degree gaps. The length of
    // 700 passes every corner: the farthest corner from (600, 260) is about 654 away.
    for (int i = 0; i < 18; ++i) {
        const qreal from = qDegreesToRadians(i * 20.0);
        const qreal to = qDegreesToRadians(i * 20.0 + 8);
        QPainterPath ray(centre);
        ray.lineTo(centre + 700 * QPointF(std::cos(from), std::sin(from)));
        ray.lineTo(centre + 700 * QPointF(std::cos(to), std::sin(to)));
        ray.closeSubpath();
        // Gold at alpha 40 of 255, so the felt shows through the rays.
        painter.fillPath(ray, QColor(212, 175, 55, 40));
    }
    // The cup: a bowl, two handles, a stem and a base, in gold.
    QLinearGradient gold(480, 0, 720, 0);
    gold.setColorAt(0, QColor(0xB8860B));
    gold.setColorAt(0.5, QColor(0xF5D76E));
    gold.setColorAt(1, QColor(0xB8860B));
    painter.setBrush(gold);
    QPainterPath bowl;
    bowl.moveTo(500, 110);
    bowl.lineTo(700, 110);
    bowl.cubicTo(700, 250, 650, 300, 600, 300);
    bowl.cubicTo(550, 300, 500, 250, 500, 110);
    painter.drawPath(bowl);
    painter.setPen(QPen(QBrush(gold), 18));
    painter.setBrush(Qt::NoBrush);
    // QPainter arc angles are in sixteenths of a degree. This one starts at the top (90) and
    // sweeps 180 counter-clockwise, giving the left half of the ellipse as the left handle; the
    // next one starts at -90 for the right half.
    painter.drawArc(QRectF(440, 130, 90, 100), 90 * 16, 180 * 16);
    painter.drawArc(QRectF(670, 130, 90, 100), -90 * 16, 180 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold);
    painter.drawRect(QRectF(585, 295, 30, 60));
    painter.drawRoundedRect(QRectF(530, 350, 140, 36), 8, 8);
    painter.end();
    return png(image);
}

}  // namespace vorlen::server
