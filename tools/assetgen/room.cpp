/*
 * Builds the card room backdrop in layers painted over one another: mahogany ground and streaks, a
 * faint lattice, warm light pools, a soft layer of bokeh spots, the table with shadow, rim, inlay,
 * felt, grain and medallion, and last a vignette. One SeededRandom, seeded by the lounge flag,
 * feeds the streaks, the bokeh and the grain in that order, so a given size and flag always give
 * the same image, and changing the order of calls or draws changes it. The flag also moves the
 * light pools and shrinks the table into the lower middle.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

#include "app/ui/paint/gaussian_blur.h"
#include "app/ui/paint/seeded_random.h"
#include "pictures.h"

namespace assetgen {

namespace {

using vorlen::SeededRandom;

// Works on its own copy of the colour, so the caller's colour keeps its alpha.
QColor alpha(QColor c, double a) {
    c.setAlphaF(static_cast<float>(a));
    return c;
}

void paintMahogany(QPainter& p, QSize size, SeededRandom& random) {
    // Radius 0.75 of the half-diagonal, so the corners lie past the gradient's end and take its
    // darkest colour.
    QRadialGradient ground(QPointF(size.width() / 2.0, size.height() / 2.0),
                           0.75 * std::hypot(size.width(), size.height()) / 2);
    ground.setColorAt(0, QColor(0x4A, 0x22, 0x12));
    ground.setColorAt(1, QColor(0x14, 0x07, 0x04));
    p.fillRect(QRect(QPoint(0, 0), size), ground);
    // Floor boards: long streaks of slightly lighter and darker wood.
    for (int i = 0; i < 900; ++i) {
        const double x = random.uniform() * size.width();
        const double y = random.uniform() * size.height();
        const double len = random.between(80, 420);
        const bool light = random.uniform() < 0.5;
        p.setPen(QPen(alpha(light ? QColor(0x8A, 0x4A, 0x2A) : QColor(0x0A, 0x03, 0x02),
                            random.between(0.05, 0.16)),
                      random.between(0.8, 3)));
        // Each streak runs down 80 to 420 pixels from its start and drifts at most 6 pixels
        // sideways, so the grain stays near vertical.
        p.drawLine(QPointF(x, y), QPointF(x + random.between(-6, 6), y + len));
    }
}

// The zellij of the card back, large and faint: squares and their 45-degree twins on a grid.
void paintLattice(QPainter& p, QSize size) {
    const double cell = 120;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xC9, 0xA2, 0x4B, 22), 2));
    // Both loops go one cell past the edge so the cut cells at the right and bottom are still
    // drawn.
    for (double y = 0; y < size.height() + cell; y += cell) {
        for (double x = 0; x < size.width() + cell; x += cell) {
            const QPointF c(x, y);
            p.save();
            p.translate(c);
            p.drawRect(QRectF(-30, -30, 60, 60));
            // The second square, turned 45 degrees about the same point, overlaps the first as an
            // eight-pointed star.
            p.rotate(45);
            p.drawRect(QRectF(-30, -30, 60, 60));
            p.restore();
            // The small circle sits in the middle of each cell, between four stars.
            p.drawEllipse(c + QPointF(cell / 2, cell / 2), 9, 9);
        }
    }
    p.setPen(QPen(QColor(0xC9, 0xA2, 0x4B, 12), 1.5));
    // Each line crosses the full height at 45 degrees, so starting from -height up to width +
    // height covers the whole image; lines are half a cell, 60 pixels, apart.
    for (double o = -size.height(); o < size.width() + size.height(); o += cell / 2) {
        p.drawLine(QPointF(o, 0), QPointF(o + size.height(), size.height()));
        p.drawLine(QPointF(o, size.height()), QPointF(o + size.height(), 0));
    }
}

void paintLightPools(QPainter& p, QSize size, bool lounge) {
    const QList<QPointF> pools = lounge ? QList<QPointF>{{0.18, 0.2}, {0.5, 0.12}, {0.82, 0.2}}
                                        : QList<QPointF>{{0.2, 0.1}, {0.8, 0.1}, {0.5, 0.96}};
    for (const QPointF& at : pools) {
        const QPointF c(at.x() * size.width(), at.y() * size.height());
        // The gradient fades to zero alpha at 0.38 of the width, so filling the whole image lights
        // only a disc around each pool.
        QRadialGradient g(c, 0.38 * size.width());
        g.setColorAt(0, QColor(0xFF, 0xC8, 0x6A, 90));
        g.setColorAt(0.5, QColor(0xFF, 0xB0, 0x40, 22));
        g.setColorAt(1, QColor(0xFF, 0xB0, 0x40, 0));
        p.fillRect(QRect(QPoint(0, 0), size), g);
    }
}

QImage bokeh(QSize size, SeededRandom& random, int count) {
    return vorlen::softLayer(size, 6, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < count; ++i) {
            // Near the edges, where the table does not reach.
            const bool side = random.uniform() < 0.5;
            // Both coordinates are drawn before one is replaced, so each spot uses the same number
            // of draws whichever strip it lands in.
            double x = random.uniform() * size.width();
            double y = random.uniform() * size.height();
            // Side spots land in the outer 10 percent of the width, the others in the top or
            // bottom 8 percent of the height.
            if (side)
                x = random.uniform() < 0.5 ? random.between(0, 0.1) * size.width()
                                           : random.between(0.9, 1) * size.width();
            else
                y = random.uniform() < 0.5 ? random.between(0, 0.08) * size.height()
                                           : random.between(0.92, 1) * size.height();
            const double r = random.between(10, 46);
            p.setBrush(QColor(0xFF, random.uniform() < 0.5 ? 0xD2 : 0xB4, 0x70,
                              static_cast<int>(random.between(25, 70))));
            p.drawEllipse(QPointF(x, y), r, r);
        }
    });
}

// Fine grain of the baize: each pixel a little lighter or darker.
void addNoise(QImage& image, const QRectF& area, SeededRandom& random, int strength) {
    for (int y = static_cast<int>(area.top()); y < static_cast<int>(area.bottom()); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = static_cast<int>(area.left()); x < static_cast<int>(area.right()); ++x) {
            // uniform() times 2 × strength + 1 truncates to 0 … 2 × strength, so strength 5 gives
            // offsets from -5 to 5 while uniform stays below 1.
            const int d = static_cast<int>(random.uniform() * (2 * strength + 1)) - strength;
            const QRgb px = line[x];
            // The draw is taken before this test, so skipped pixels still use up a number; only
            // opaque pixels change, since their premultiplied channels equal the plain ones, and
            // qRgb writes them back opaque.
            if (qAlpha(px) != 255) continue;
            line[x] = qRgb(std::clamp(qRed(px) + d, 0, 255), std::clamp(qGreen(px) + d, 0, 255),
                           std::clamp(qBlue(px) + d, 0, 255));
        }
    }
}

void paintMedallion(QPainter& p, QPointF c, double r) {
    p.setBrush(Qt::NoBrush);
    const QColor gold(0xE8, 0xC4, 0x6A);
    // Rings at r, 0.93 r and 0.55 r; the outer one is 4 wide, the others 2.
    for (const double k : {1.0, 0.93, 0.55}) {
        p.setPen(QPen(alpha(gold, 0.2), k == 1.0 ? 4 : 2));
        p.drawEllipse(c, r * k, r * k);
    }
    p.setPen(QPen(alpha(gold, 0.17), 2.5));
    for (int i = 0; i < 16; ++i) {
        const double a = i * std::numbers::pi / 8;
        // Sixteen spikes, one every 22.5 degrees; each is a V from two points on the inner ring,
        // 0.2 rad to either side, to a tip on the 0.93 ring.
        const QPointF tip = c + QPointF(std::cos(a), std::sin(a)) * r * 0.93;
        const QPointF left = c + QPointF(std::cos(a - 0.2), std::sin(a - 0.2)) * r * 0.55;
        const QPointF right = c + QPointF(std::cos(a + 0.2), std::sin(a + 0.2)) * r * 0.55;
        p.drawLine(left, tip);
        p.drawLine(tip, right);
    }
    p.save();
    p.translate(c);
    for (int i = 0; i < 2; ++i) {
        // rotate accumulates, but the first turn is 0, so the two squares stand at 0 and 45
        // degrees.
        p.rotate(45 * i);
        p.drawRect(QRectF(-r * 0.3, -r * 0.3, r * 0.6, r * 0.6));
    }
    p.restore();
}

void paintTable(QImage& image, QPainter& p, QSize size, bool lounge, SeededRandom& random) {
    // The lounge table is a smaller block in the lower middle; otherwise it nearly fills the
    // image, 1382.4 × 1742.4 for 1440 × 1800, giving a corner radius of 0.22 × 1382.4 ≈ 304.1.
    const QRectF table = lounge ? QRectF(0.3 * size.width(), 0.42 * size.height(),
                                         0.4 * size.width(), 0.45 * size.height())
                                : QRectF(0.02 * size.width(), 0.016 * size.height(),
                                         0.96 * size.width(), 0.968 * size.height());
    const double radius = 0.22 * std::min(table.width(), table.height());
    // Shadow, rim, inlay, baize.
    const QImage shadow = vorlen::softLayer(size, 30, [&](QPainter& q) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(0, 0, 0, 170));
        q.drawRoundedRect(table.translated(0, 24), radius, radius);
    });
    p.drawImage(0, 0, shadow);
    QLinearGradient rim(table.topLeft(), table.bottomLeft());
    rim.setColorAt(0, QColor(0x6B, 0x34, 0x1C));
    rim.setColorAt(0.5, QColor(0x3A, 0x18, 0x0B));
    rim.setColorAt(1, QColor(0x1E, 0x0B, 0x05));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawRoundedRect(table, radius, radius);
    // For that 1440 × 1800 table the rail is 0.035 × 1382.4 ≈ 48.4, so the felt corners get 304.1
    // - 33.9 ≈ 270.3.
    const double railWidth = (lounge ? 0.06 : 0.035) * std::min(table.width(), table.height());
    const QRectF baize = table.adjusted(railWidth, railWidth, -railWidth, -railWidth);
    const double baizeRadius = radius - railWidth * 0.7;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xE2, 0xBE, 0x6A), 3));
    // The gold inlay runs 8 pixels outside the felt, its radius grown by the same 8 so it stays
    // parallel.
    p.drawRoundedRect(baize.adjusted(-8, -8, 8, 8), baizeRadius + 8, baizeRadius + 8);
    QRadialGradient felt(baize.center(), 0.7 * std::max(baize.width(), baize.height()));
    felt.setColorAt(0, QColor(0x12, 0x7A, 0x52));
    felt.setColorAt(0.6, QColor(0x0A, 0x55, 0x38));
    felt.setColorAt(1, QColor(0x04, 0x2E, 0x1E));
    p.setPen(Qt::NoPen);
    p.setBrush(felt);
    p.drawRoundedRect(baize, baizeRadius, baizeRadius);
    // The painter is ended before addNoise writes the pixels directly and begun again afterwards;
    // begin resets the render hints, so antialiasing is switched on once more.
    p.end();
    addNoise(image, baize, random, 5);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintMedallion(p, baize.center(), 0.28 * std::min(baize.width(), baize.height()));
}

void paintVignette(QPainter& p, QSize size) {
    QRadialGradient v(QPointF(size.width() / 2.0, size.height() / 2.0),
                      0.72 * std::hypot(size.width(), size.height()) / 2);
    v.setColorAt(0, QColor(0, 0, 0, 0));
    v.setColorAt(0.7, QColor(0, 0, 0, 40));
    v.setColorAt(1, QColor(0, 0, 0, 170));
    p.fillRect(QRect(QPoint(0, 0), size), v);
}

}  // namespace

QImage cardRoom(QSize size, bool lounge) {
    // Each layout has its own fixed seed, so both pictures come out the same on every run.
    SeededRandom random(lounge ? 2026 : 1999);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The new image's pixels are undefined until filled.
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintMahogany(p, size, random);
    paintLattice(p, size);
    paintLightPools(p, size, lounge);
    p.drawImage(0, 0, bokeh(size, random, lounge ? 70 : 46));
    // paintTable ends and restarts p on the same image, so the vignette can still be drawn through
    // p.
    paintTable(image, p, size, lounge, random);
    paintVignette(p, size);
    return image;
}

}  // namespace assetgen
