/*
 * Paints the gold avatar frame onto a square image. A translucent ring is first passed to
 * softLayer, whose result becomes the base; a second painter then lays the metal band, its grooves
 * and beads, the optional gems, the laurel, the crown at the top and a gem at the bottom; a third
 * painter finally erases the centre disc. The small helpers share one metal gradient and draw at
 * whatever point and size they are given, so every piece scales with the side.
 */
#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

#include "app/ui/paint/gaussian_blur.h"
#include "pictures.h"

namespace assetgen {

namespace {

// The conical sweep starts at 90 degrees; the loop runs to i = n so the stop at 1.0 repeats the
// first colour and the sweep closes without a seam, with six colours falling at 0, 1/6, … 5/6 and
// 1.
QConicalGradient metal(QPointF c) {
    QConicalGradient g(c, 90);
    const QColor stops[] = {QColor(0xFF, 0xF1, 0xB8), QColor(0xD4, 0xAF, 0x37),
                            QColor(0x8A, 0x64, 0x14), QColor(0xF7, 0xD7, 0x74),
                            QColor(0xA6, 0x7C, 0x1A), QColor(0xFF, 0xE6, 0x9A)};
    const int n = sizeof(stops) / sizeof(stops[0]);
    for (int i = 0; i <= n; ++i) g.setColorAt(static_cast<double>(i) / n, stops[i % n]);
    return g;
}

void bead(QPainter& p, QPointF c, double r) {
    // The gradient centre sits 0.35 r up and left of the bead and its radius of 1.3 r reaches past
    // it, so the light part falls on the upper left and the dark rim on the lower right.
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
    g.setColorAt(0, QColor(0xFF, 0xF8, 0xD8));
    g.setColorAt(0.45, QColor(0xE0, 0xB8, 0x48));
    g.setColorAt(1, QColor(0x6E, 0x4C, 0x0E));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void gem(QPainter& p, QPointF c, double r, const QColor& colour) {
    // A rhombus reaching r above and below the centre and 0.8 r to each side.
    QPainterPath cut;
    cut.moveTo(c + QPointF(0, -r));
    cut.lineTo(c + QPointF(r * 0.8, 0));
    cut.lineTo(c + QPointF(0, r));
    cut.lineTo(c + QPointF(-r * 0.8, 0));
    cut.closeSubpath();
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.4), r * 1.4);
    g.setColorAt(0, colour.lighter(190));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(220));
    p.setPen(QPen(QColor(0x6E, 0x4C, 0x0E), r * 0.12));
    p.setBrush(g);
    p.drawPath(cut);
}

void crown(QPainter& p, QPointF base, double w) {
    QPainterPath c;
    c.moveTo(base + QPointF(-w / 2, 0));
    c.lineTo(base + QPointF(-w / 2, -w * 0.28));
    c.lineTo(base + QPointF(-w / 4, -w * 0.12));
    c.lineTo(base + QPointF(0, -w * 0.42));
    c.lineTo(base + QPointF(w / 4, -w * 0.12));
    c.lineTo(base + QPointF(w / 2, -w * 0.28));
    c.lineTo(base + QPointF(w / 2, 0));
    c.closeSubpath();
    p.setPen(QPen(QColor(0x6E, 0x4C, 0x0E), w * 0.03));
    p.setBrush(metal(base));
    p.drawPath(c);
    // The beads sit on the three spikes: the outer ones at -0.28 w and the middle one at -0.42 w,
    // the same heights as the path's vertices.
    for (const double x : {-0.5, 0.0, 0.5})
        bead(p, base + QPointF(x * w, x == 0.0 ? -w * 0.42 : -w * 0.28), w * 0.05);
    gem(p, base + QPointF(0, -w * 0.1), w * 0.08, QColor(0xC8, 0x10, 0x2E));
}

void laurel(QPainter& p, QPointF c, double radius, double side) {
    // Leaves along the lower arc, from the bottom outwards on each hand.
    for (int hand : {-1, 1}) {
        for (int i = 0; i < 7; ++i) {
            // In Qt's y-down coordinates pi / 2 points straight down, so the first leaf on each
            // hand is 0.18 rad from the bottom and the seventh 0.18 + 6 × 0.16 = 1.14 rad round.
            const double a = std::numbers::pi / 2 + hand * (0.18 + i * 0.16);
            const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * radius;
            // save and restore keep each leaf's translation and rotation from piling onto the next
            // one.
            p.save();
            p.translate(at);
            p.rotate(a * 180 / std::numbers::pi + (hand > 0 ? 60 : 120));
            QPainterPath leaf;
            leaf.moveTo(0, 0);
            leaf.cubicTo(side * 0.02, -side * 0.02, side * 0.05, -side * 0.02, side * 0.07, 0);
            leaf.cubicTo(side * 0.05, side * 0.02, side * 0.02, side * 0.02, 0, 0);
            p.setPen(QPen(QColor(0x6E, 0x4C, 0x0E), side * 0.003));
            // After the translate the local origin is the leaf's base, so the metal gradient is
            // centred there.
            p.setBrush(metal(QPointF(0, 0)));
            p.drawPath(leaf);
            p.restore();
        }
    }
}

}  // namespace

QImage goldFrame(int side, bool ornate) {
    const QPointF c(side / 2.0, side / 2.0);
    // For side 512 the band runs from radius 168.96 to 240.64 pixels.
    const double inner = 0.33 * side;
    const double outer = 0.47 * side;
    QImage image = vorlen::softLayer(QSize(side, side), side * 0.02, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xD0, 0x60, 150));
        QPainterPath ring;
        // Two ellipses in one path fill as a ring under the default odd-even rule; the glow
        // reaches 0.02 side past the band's outer edge.
        ring.addEllipse(c, outer + side * 0.02, outer + side * 0.02);
        ring.addEllipse(c, inner, inner);
        p.drawPath(ring);
    });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    ring.addEllipse(c, inner, inner);
    p.setPen(Qt::NoPen);
    p.setBrush(metal(c));
    p.drawPath(ring);
    // Dark grooves at the edges and in the middle of the band.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x5A, 0x3C, 0x08), side * 0.006));
    for (const double r :
         {inner, outer, (inner + outer) / 2 + side * 0.025, (inner + outer) / 2 - side * 0.025})
        p.drawEllipse(c, r, r);
    // Forty beads on the middle radius, one every 9 degrees.
    const int beads = 40;
    for (int i = 0; i < beads; ++i) {
        const double a = 2 * std::numbers::pi * i / beads;
        bead(p, c + QPointF(std::cos(a), std::sin(a)) * (inner + outer) / 2, side * 0.011);
    }
    if (ornate) {
        for (int i = 0; i < 4; ++i) {
            // Four gems at 45, 135, 225 and 315 degrees, between the axes where the crown and the
            // bottom gem sit.
            const double a = std::numbers::pi / 4 + i * std::numbers::pi / 2;
            gem(p, c + QPointF(std::cos(a), std::sin(a)) * (inner + outer) / 2, side * 0.04,
                QColor(0x1F, 0x8E, 0x5A));
        }
    }
    laurel(p, c, outer - side * 0.01, side);
    crown(p, QPointF(c.x(), c.y() - outer + side * 0.1), side * (ornate ? 0.26 : 0.2));
    gem(p, QPointF(c.x(), c.y() + outer - side * 0.005), side * 0.035, QColor(0x1F, 0x4E, 0x9C));
    // The painter is ended before another is opened on the same image, since Qt allows one active
    // painter per device.
    p.end();
    // The centre stays clear for the avatar.
    QPainter clear(&image);
    clear.setRenderHint(QPainter::Antialiasing);
    // Clear mode makes every covered pixel transparent whatever the brush colour; the radius inner
    // - 1 leaves the band's inner edge intact.
    clear.setCompositionMode(QPainter::CompositionMode_Clear);
    clear.setPen(Qt::NoPen);
    clear.setBrush(Qt::black);
    clear.drawEllipse(c, inner - 1, inner - 1);
    return image;
}

}  // namespace assetgen
