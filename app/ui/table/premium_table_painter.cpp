/*
 * Paints the card table into cached bitmaps at device resolution and blits them: shadow, wooden
 * rail, metal inlay, felt field, light, vignette, sheen, and a central emblem and label.
 * buildLayers merges everything except the emblem and label into one base bitmap. It keeps apart
 * device-pixel crops of what covers the centre, so a fading emblem repaints only that rectangle.
 * paint() rebuilds when the LayerKey changes or a quick table must become whole. It bakes the
 * emblem into the base once its opacity repeats on consecutive frames, and otherwise draws the
 * centre live over the base. layersMaker and adopt let layers be built away from the painter and
 * taken only if their key still matches.
 */
#include "app/ui/table/premium_table_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ui/kit/paint.h"
#include "app/ui/paint/gaussian_blur.h"
#include "app/ui/paint/seeded_random.h"
#include "app/ui/table/table_geometry.h"
#include "app/ui/table/table_motion.h"

namespace vorlen {

namespace {

// The table's outlines as paths, its geometry, the shorter side `m` that most sizes scale by, and
// the point the felt's light centres on.
struct Shapes {
    TableGeometry g;
    QPainterPath outer;
    QPainterPath felt;
    double m = 0;
    QPointF light;  // where the felt's light falls
};

Shapes shapesFor(QSizeF size, const TableConfig& config) {
    Shapes s;
    s.g = TableGeometry::of(size, config);
    s.m = s.g.minSide;
    s.outer = roundedRect(s.g.outer, s.g.radius);
    s.felt = roundedRect(s.g.felt, s.g.feltRadius());
    const QRectF& f = s.g.felt;
    // lightAlignment shifts the light from the felt's centre by 30 % of the felt's width and
    // height per unit: x = 1 on a 400-wide felt moves it 120 to the right.
    s.light = f.center() + QPointF(config.lightAlignment.x * f.width() * 0.3,
                                   config.lightAlignment.y * f.height() * 0.3);
    return s;
}

// A blurred drawing in logical coordinates, made at the device resolution.
QImage soft(QSize deviceSize, double ratio, double sigma,
            const std::function<void(QPainter&)>& draw) {
    // softLayer blurs in device pixels, so sigma and the drawing are both scaled by the ratio: at
    // ratio 2 a logical sigma of 3 becomes 6.
    return softLayer(deviceSize, sigma * ratio, [&](QPainter& p) {
        p.scale(ratio, ratio);
        draw(p);
    });
}

// The image is made at device size and drawn over the logical area (0, 0)-size, which the
// painter's transform maps back onto device pixels.
void drawDevice(QPainter& p, const QImage& image, QSizeF size) {
    p.drawImage(QRectF(QPointF(0, 0), size), image);
}

// Blits a table bitmap whose pixels are opaque except in the rounded corners. The opaque part
// goes through a no-alpha view of the same pixels, which the raster engine copies instead of
// blending; only the corners (and a partly covered last row or column) are blended.
void drawTable(QPainter& p, const QImage& table, QSizeF size, double ratio, double cornerRadius) {
    const QRegion core = PremiumTablePainter::opaqueCore(size, ratio, cornerRadius);
    // A bitmap too small for its corners has no core and is blended whole.
    if (core.isEmpty()) {
        drawDevice(p, table, size);
        return;
    }
    // The same pixel buffer read as RGB32, ignoring alpha; this holds only where the pixels are
    // opaque, which the core's are.
    const QImage opaque(table.constBits(), table.width(), table.height(), table.bytesPerLine(),
                        QImage::Format_RGB32);
    QRegion rest(table.rect());
    p.save();
    // Works in device pixels so each rectangle maps one to one onto the bitmap's pixels.
    p.scale(1 / ratio, 1 / ratio);
    for (const QRect& rect : core) {
        p.drawImage(rect.topLeft(), opaque, rect);
        rest -= rect;
    }
    // What the core leaves (the corner squares and any partly covered edge) is drawn with
    // blending.
    for (const QRect& rect : rest) p.drawImage(rect.topLeft(), table, rect);
    p.restore();
}

void paintGrain(QPainter& p, const Shapes& s, const QColor& dark) {
    // A fixed seed gives the same grain on every build, so a rebuilt table keeps its pattern.
    SeededRandom random(7);
    const double rail = s.g.rail;
    QPen pen(withAlpha(dark, 0.18), std::max(0.5, 0.03 * rail));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 22; ++i) {
        const double u1 = random.uniform();
        const double u2 = random.uniform();
        // Each ring is inset by a random depth between 0.1 and 0.9 of the rail, jittered by up to
        // ±3 % of it. For example, rail 20 with u1 = 0.5 and u2 = 0.75 gives h = 10 and an inset
        // of 10.3.
        const double h = (0.1 + 0.8 * u1) * rail;
        const double inset = h + 0.06 * rail * (u2 - 0.5);
        const QRectF ring = s.g.outer.adjusted(inset, inset, -inset, -inset);
        // The corner radius shrinks with the depth, never below zero, so each ring follows the
        // outline.
        const double r = std::max(0.0, s.g.radius - h);
        p.drawRoundedRect(ring, r, r);
    }
}

// The rail's bevel: rings from dark at the edges to light in the middle, with the grain.
void paintBevel(QPainter& p, const Shapes& s, const TableConfig& c, const QColor& light,
                const QColor& dark) {
    const QRectF& outer = s.g.outer;
    const double rail = s.g.rail;
    constexpr int kRings = 14;
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < kRings; ++i) {
        // t runs from 0 at the outer edge to 1 at a full rail's inset. sin(πt) peaks midway, so
        // the middle rings lean furthest toward light, scaled by woodSheen.
        const double t = i / double(kRings - 1);
        const QRectF ring = outer.adjusted(rail * t, rail * t, -rail * t, -rail * t);
        const double r = std::max(0.0, s.g.radius - rail * t);
        p.setPen(QPen(
            withAlpha(lerpValue(dark, light, std::sin(t * std::numbers::pi) * c.woodSheen), 0.5),
            rail / kRings * 1.6));
        p.drawRoundedRect(ring, r, r);
    }
    paintGrain(p, s, dark);
}

// `fine`: the bevel in 14 rings and the grain of the wood. A quick table has the wood alone:
// stroking the rings is most of its cost, and it is shown only until the whole one is made.
void paintRail(QPainter& p, const Shapes& s, const TableConfig& c, bool fine) {
    const QColor base = c.woodColor;
    const QColor light = PremiumTablePainter::lighten(base, 0.22 * c.woodSheen);
    const QColor dark = shiftLightness(base, -0.28);
    const QRectF& outer = s.g.outer;
    p.save();
    // The clip to the rounded outline keeps the rectangular gradient fill out of the corners.
    p.setClipPath(s.outer, Qt::IntersectClip);
    QLinearGradient wood(QPointF(outer.center().x(), outer.top()),
                         QPointF(outer.center().x(), outer.bottom()));
    wood.setColorAt(0, light);
    wood.setColorAt(0.5, base);
    wood.setColorAt(1, dark);
    p.fillRect(outer, wood);
    // Only a whole table gets the bevel and grain.
    if (fine) paintBevel(p, s, c, light, dark);
    p.restore();
}

void paintInlay(QPainter& p, const Shapes& s, const TableConfig& c) {
    const double rail = s.g.rail;
    // The ring sits 0.16 of the rail outside the felt, and its radius grows by the same amount so
    // it stays concentric.
    const double grow = 0.16 * rail;
    const QRectF ringRect = s.g.felt.adjusted(-grow, -grow, grow, grow);
    const double r = s.g.feltRadius() + grow;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, qRound(0.4 * 255)), 0.05 * rail));
    // A 40 % black copy dropped 0.03 of the rail, drawn first, shows as the shadow under the metal
    // stroke.
    p.drawRoundedRect(ringRect.translated(0, 0.03 * rail), r, r);
    QLinearGradient metal(QPointF(ringRect.center().x(), ringRect.top()),
                          QPointF(ringRect.center().x(), ringRect.bottom()));
    metal.setColorAt(0, PremiumTablePainter::lighten(c.trimColor, 0.25));
    metal.setColorAt(0.5, c.trimColor);
    metal.setColorAt(1, PremiumTablePainter::darken(c.trimColor));
    p.setPen(QPen(QBrush(metal), 0.055 * rail));
    p.drawRoundedRect(ringRect, r, r);
}

void paintImageField(QPainter& p, const QRectF& felt, const QImage& image) {
    // Scales to cover: the larger ratio fills the felt both ways and crops the other, centred. A
    // 1000×500 image on a 400×300 felt gives s = 0.6, showing a 667×500 part from x = 167.
    const double s = std::max(felt.width() / image.width(), felt.height() / image.height());
    const QSizeF part(felt.width() / s, felt.height() / s);
    const QRectF source(
        QPointF((image.width() - part.width()) / 2, (image.height() - part.height()) / 2), part);
    p.drawImage(felt, image, source);
    // A 28 % black wash over the whole picture.
    p.fillRect(felt, QColor(0, 0, 0, qRound(0.28 * 255)));
}

void paintFlagGround(QPainter& p, const QRectF& felt, const TableConfig& c) {
    QRadialGradient ground(felt.center(), 0.7 * std::max(felt.width(), felt.height()));
    ground.setColorAt(0, PremiumTablePainter::lighten(c.flagGreen, 0.05));
    ground.setColorAt(1, c.flagGreen);
    p.fillRect(felt, ground);
    // Red bands along the top and bottom, each 15 % of the felt's height, over the green ground.
    const double band = 0.15 * felt.height();
    p.fillRect(QRectF(felt.left(), felt.top(), felt.width(), band), c.flagRed);
    p.fillRect(QRectF(felt.left(), felt.bottom() - band, felt.width(), band), c.flagRed);
}

void paintRadialFelt(QPainter& p, const Shapes& s, const TableConfig& c) {
    const QRectF& felt = s.g.felt;
    // The gradient centres on the light point and reaches the edge colour at 0.72 of the felt's
    // longer side.
    QRadialGradient radial(s.light, 0.72 * std::max(felt.width(), felt.height()));
    radial.setColorAt(0, PremiumTablePainter::lighten(c.feltColor, c.glow * 0.06));
    radial.setColorAt(0.45, c.feltColor);
    radial.setColorAt(1, c.feltEdgeColor);
    p.fillRect(felt, radial);
}

// The crescent (horns up) and the star, as one path; the emblem always lies well inside the
// felt (its radius is 0.155 of the shorter side, the felt's half-height at least 0.415).
QPainterPath emblemPath(const Shapes& s) {
    // Every size here is a fraction of r, itself a fraction of the shorter side, so the emblem
    // scales with the table.
    const double r = 0.155 * s.m;
    const QPointF centre = s.g.felt.center();
    QPainterPath disc;
    disc.addEllipse(centre, r, r);
    QPainterPath bite;
    // Removing a disc 0.88 r wide, set 0.42 r higher, leaves the lower rim: a crescent with horns
    // up.
    bite.addEllipse(centre - QPointF(0, 0.42 * r), 0.88 * r, 0.88 * r);
    QPainterPath emblem = disc.subtracted(bite);
    const QPointF starCentre = centre - QPointF(0, 0.05 * r);
    for (int k = 0; k < 10; ++k) {
        const double angle = k * std::numbers::pi / 5 - std::numbers::pi / 2;
        // Ten vertices alternate between 0.52 r and 0.21 r, starting straight up and stepping 36°,
        // giving a five-pointed star.
        const double d = (k % 2 == 0 ? 0.52 : 0.21) * r;
        const QPointF v = starCentre + QPointF(d * std::cos(angle), d * std::sin(angle));
        if (k == 0) {
            emblem.moveTo(v);
        } else {
            emblem.lineTo(v);
        }
    }
    emblem.closeSubpath();
    emblem.setFillRule(Qt::WindingFill);
    return emblem;
}

// The emblem in full gold at the device's resolution: while it fades it is blitted at its
// opacity rather than filled again on every frame.
PremiumTablePainter::Patch emblemPatch(const Shapes& s, const TableConfig& c, double ratio) {
    // Only the flag style has an emblem; other styles get an empty patch.
    if (c.feltStyle != FeltStyle::mauritaniaFlag) return {};
    const QPainterPath emblem = emblemPath(s);
    const QRectF bounds = emblem.boundingRect();
    // The emblem's bounds in device pixels, widened one pixel each side for antialiasing.
    const QRect area = QRectF(bounds.topLeft() * ratio, bounds.size() * ratio)
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1);
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-area.topLeft());
    // Translating before scaling puts logical emblem coordinates at device pixels relative to the
    // patch's corner.
    p.scale(ratio, ratio);
    p.fillPath(emblem, c.flagGold);
    return {std::move(image), area.topLeft()};
}

// The centre label laid out once at 100 px and scaled, so fractional sizes are exact and the
// text stays left to right whatever the interface direction.
struct LabelLayout {
    QPainterPath text;  // at 100 px, top-left of its line box at (0, 0)
    QPointF topLeft;
    double scale = 1;
    double shadowDrop = 0;
};

LabelLayout labelLayout(const Shapes& s, const TableConfig& c) {
    constexpr double kBase = 100;
    QFont font;
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), QStringLiteral("Segoe UI")});
    font.setPixelSize(static_cast<int>(kBase));
    font.setWeight(QFont::Black);
    // At base size the spacing is 0.02 / 0.17 of the font size, which after scaling comes to 0.02
    // m.
    font.setLetterSpacing(QFont::AbsoluteSpacing, kBase * 0.02 / 0.17);
    const QFontMetricsF metrics(font);
    LabelLayout layout;
    // The 100-px layout is scaled so 100 px becomes 0.17 of the shorter side: on a 600-px table
    // the scale is 1.02.
    layout.scale = 0.17 * s.m / kBase;
    const QSizeF laid(metrics.horizontalAdvance(c.label) * layout.scale,
                      metrics.height() * layout.scale);
    // Centred on the felt by the scaled advance and line height.
    layout.topLeft = s.g.felt.center() - QPointF(laid.width() / 2, laid.height() / 2);
    // Placed on the baseline at the ascent, so the line box's top-left is at (0, 0).
    layout.text.addText(0, metrics.ascent(), font, c.label);
    layout.shadowDrop = 0.006 * s.m;
    return layout;
}

void fillLabel(QPainter& p, const LabelLayout& layout, QPointF at, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(at);
    p.scale(layout.scale, layout.scale);
    p.fillPath(layout.text, colour);
    p.restore();
}

void paintCentreLabel(QPainter& p, const Shapes& s, const TableConfig& c) {
    // Nothing is drawn for an empty label or an opacity at or below 0.01, since the label shares
    // the emblem's opacity.
    if (c.label.isEmpty() || c.emblemOpacity <= 0.01) return;
    const LabelLayout layout = labelLayout(s, c);
    // A 45 % black copy dropped 0.006 m below the label serves as its shadow.
    fillLabel(p, layout, layout.topLeft + QPointF(0, layout.shadowDrop),
              QColor(0, 0, 0, qRound(0.45 * 255)));
    fillLabel(p, layout, layout.topLeft, withAlpha(c.trimColor, c.emblemOpacity));
}

// Where the emblem and the centre label can paint: the only part of the table that changes
// with the emblem's opacity.
QRectF centreBounds(const Shapes& s, const TableConfig& c) {
    const double r = 0.155 * s.m;
    // Starts from the emblem disc's square, of radius 0.155 m around the felt's centre.
    QRectF bounds(s.g.felt.center() - QPointF(r, r), QSizeF(2 * r, 2 * r));
    if (!c.label.isEmpty()) {
        const LabelLayout layout = labelLayout(s, c);
        QTransform place;
        place.translate(layout.topLeft.x(), layout.topLeft.y());
        place.scale(layout.scale, layout.scale);
        const QRectF text = place.mapRect(layout.text.boundingRect());
        // Grows to cover the scaled label and its dropped shadow.
        bounds |= text | text.translated(0, layout.shadowDrop);
    }
    // Two logical pixels of margin for antialiasing.
    return bounds.adjusted(-2, -2, 2, 2);
}

}  // namespace

QColor PremiumTablePainter::lighten(const QColor& color, double amount) {
    return shiftLightness(color, amount);
}
QColor PremiumTablePainter::darken(const QColor& color) {
    return shiftLightness(color, -0.3);
}

bool PremiumTablePainter::shouldRepaint(const TableConfig& config, const QImage& image) const {
    // Any change of config, or of the felt picture by cache key, needs a repaint.
    return !(config == _config) || image.cacheKey() != _image.cacheKey();
}

PremiumTablePainter::Layers PremiumTablePainter::buildLayers(const TableConfig& c,
                                                             const QImage& picture, QSizeF size,
                                                             double ratio, QSize device,
                                                             Detail detail) {
    const Shapes s = shapesFor(size, c);
    // Quick detail skips the bevel and every blurred layer: shadow, inner edge, light, vignette
    // and reflection.
    const bool whole = detail == Detail::whole;
    Layers layers;
    auto blank = [&] {
        QImage image(device, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    };

    // 1. Ground shadow, 2. rail, 3. inlay, 4. felt field.
    if (whole) {
        // The outline dropped 0.045 m and blurred as a ground shadow. It is drawn first, so the
        // rail covers all but its spill.
        layers.under = soft(device, ratio, 0.06 * s.m, [&](QPainter& p) {
            p.fillPath(roundedRect(s.g.outer.translated(0, 0.045 * s.m), s.g.radius),
                       QColor(0, 0, 0, 128));
        });
    } else {
        // A quick table starts from a transparent bitmap without a shadow.
        layers.under = blank();
    }
    {
        QPainter p(&layers.under);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        paintRail(p, s, c, whole);
        if (whole) {
            // A blurred dark stroke on the felt's edge, drawn before the felt, which covers its
            // inner half. What remains shades the rail where it meets the felt.
            const QImage innerEdge = soft(device, ratio, 0.12 * s.g.rail, [&](QPainter& q) {
                q.strokePath(s.felt, QPen(QColor(0, 0, 0, qRound(0.45 * 255)), 0.18 * s.g.rail));
            });
            drawDevice(p, innerEdge, size);
        }
        paintInlay(p, s, c);
        p.save();
        p.setClipPath(s.felt, Qt::IntersectClip);
        // An image style without a picture falls back to the radial felt.
        if (c.feltStyle == FeltStyle::image && !picture.isNull()) {
            paintImageField(p, s.g.felt, picture);
        } else if (c.feltStyle == FeltStyle::mauritaniaFlag) {
            paintFlagGround(p, s.g.felt, c);
        } else {
            paintRadialFelt(p, s, c);
        }
        p.restore();
    }

    // Light and sheen over the felt and rail; the quick table goes without.
    if (whole) {
        // Over the emblem: the light spot and the vignette, inside the felt.
        QImage over = blank();
        {
            QPainter p(&over);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(ratio, ratio);
            p.setClipPath(s.felt);
            // The light spot is drawn only for a positive glow: an oval 0.8 × 0.6 of the felt
            // around the light point, fading out from 10 % times glow of white.
            if (c.glow > 0) {
                const QRectF oval(s.light.x() - 0.4 * s.g.felt.width(),
                                  s.light.y() - 0.3 * s.g.felt.height(), 0.8 * s.g.felt.width(),
                                  0.6 * s.g.felt.height());
                const QImage spot = soft(device, ratio, 0.03 * s.m, [&](QPainter& q) {
                    QRadialGradient g(oval.center(), std::max(oval.width(), oval.height()) / 2);
                    g.setColorAt(0, withAlpha(Qt::white, 0.1 * c.glow));
                    g.setColorAt(1, withAlpha(Qt::white, 0));
                    q.setPen(Qt::NoPen);
                    q.setBrush(g);
                    q.drawEllipse(oval);
                });
                drawDevice(p, spot, size);
            }
            // A thick dark stroke, inset a pixel and blurred, is clipped to the felt so only its
            // inner side shades the rim.
            const QImage vignette = soft(device, ratio, 0.045 * s.m, [&](QPainter& q) {
                const QRectF shrunk = s.g.felt.adjusted(1, 1, -1, -1);
                const double r = std::max(0.0, s.g.feltRadius() - 1);
                q.strokePath(roundedRect(shrunk, r),
                             QPen(withAlpha(Qt::black, 0.5 * c.vignette), 0.08 * s.m));
            });
            drawDevice(p, vignette, size);
        }

        // 6. Reflection over the top-left of rail and felt.
        const QRect overArea =
            QRectF(s.g.felt.topLeft() * ratio, s.g.felt.size() * ratio).toAlignedRect() &
            over.rect();
        layers.over = {over.copy(overArea), overArea.topLeft()};

        QImage reflection = blank();
        {
            const QRectF& o = s.g.outer;
            const QImage sheen = soft(device, ratio, 0.6 * s.g.rail, [&](QPainter& q) {
                QPainterPath quad;
                quad.moveTo(o.left(), o.top());
                quad.lineTo(o.left() + 0.55 * o.width(), o.top());
                quad.lineTo(o.left() + 0.3 * o.width(), o.top() + 0.5 * o.height());
                quad.lineTo(o.left(), o.top() + 0.42 * o.height());
                quad.closeSubpath();
                QLinearGradient g(o.topLeft(),
                                  o.topLeft() + QPointF(0.4 * o.width(), 0.4 * o.height()));
                g.setColorAt(0, withAlpha(Qt::white, 0.14));
                g.setColorAt(1, withAlpha(Qt::white, 0));
                q.fillPath(quad, g);
            });
            QPainter p(&reflection);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(ratio, ratio);
            // The sheen is clipped to the table's outline so it does not fall on the shadow around
            // it.
            p.setClipPath(s.outer);
            drawDevice(p, sheen, size);
        }
        // The blur spreads about three sigma (0.6 rail), so the kept area reaches that far past
        // the quad's extent of 0.55 of the width and 0.5 of the height.
        const double reach = 3 * 0.6 * s.g.rail;
        const QRect sheenArea = QRectF(0, 0, (0.55 * size.width() + reach) * ratio,
                                       (0.5 * size.height() + reach) * ratio)
                                    .toAlignedRect() &
                                reflection.rect();
        layers.reflection = {reflection.copy(sheenArea), sheenArea.topLeft()};
    }

    // Everything but the emblem and label in one bitmap, and what lies under them kept apart so
    // a fading emblem only repaints the centre.
    const QRect centre =
        QRectF(centreBounds(s, c).topLeft() * ratio, centreBounds(s, c).size() * ratio)
            .toAlignedRect() &
        layers.under.rect();
    // Copied before over and reflection are merged, so paintCentre can restore the bare ground
    // under the emblem.
    layers.underCentre = {layers.under.copy(centre), centre.topLeft()};
    layers.emblem = emblemPatch(s, c, ratio);
    // The base takes over the under bitmap's pixels; the merge below draws into the base only.
    layers.base = std::move(layers.under);
    {
        QPainter p(&layers.base);
        // The light layer and reflection are merged here, yet also kept as centre crops, so
        // paintCentre can stack them over the emblem in the same order.
        p.drawImage(layers.over.at, layers.over.image);
        p.drawImage(layers.reflection.at, layers.reflection.image);
    }
    // Only the centre of the layers over the emblem is painted again while it fades.
    const auto keepCentre = [&centre](Patch& patch) {
        // Crops a patch to its overlap with the centre; a patch without overlap becomes empty.
        const QRect keep = QRect(patch.at, patch.image.size()) & centre;
        patch = {patch.image.copy(keep.translated(-patch.at)), keep.topLeft()};
    };
    keepCentre(layers.over);
    keepCentre(layers.reflection);
    return layers;
}

void PremiumTablePainter::paintCentre(QPainter& p, QSizeF size, double ratio) const {
    auto patch = [&p, ratio](const Patch& layer) {
        // Draws a device-pixel patch at its logical position and size.
        p.drawImage(QRectF(QPointF(layer.at) / ratio, QSizeF(layer.image.size()) / ratio),
                    layer.image);
    };
    p.save();
    // Clipped to the centre so the restored ground and layers stay within the area that changes.
    p.setClipRect(QRectF(QPointF(_layers.underCentre.at) / ratio,
                         QSizeF(_layers.underCentre.image.size()) / ratio),
                  Qt::IntersectClip);
    // The felt under the centre is opaque: it covers whatever emblem was there.
    patch(_layers.underCentre);
    // The emblem is blitted at the config's opacity, and skipped at 0.01 or below.
    if (_config.emblemOpacity > 0.01) {
        p.save();
        p.setOpacity(_config.emblemOpacity);
        patch(_layers.emblem);
        p.restore();
    }
    // The light layer, label and reflection follow in the order buildLayers stacked them.
    patch(_layers.over);
    if (!_config.label.isEmpty()) paintCentreLabel(p, shapesFor(size, _config), _config);
    patch(_layers.reflection);
    p.restore();
}

QRegion PremiumTablePainter::opaqueCore(QSizeF size, double ratio, double cornerRadius) {
    const int w = static_cast<int>(std::floor(size.width() * ratio));
    const int h = static_cast<int>(std::floor(size.height() * ratio));
    // One pixel beyond the rounded corner radius in device pixels, so antialiased edge pixels fall
    // outside the core.
    const int r = static_cast<int>(std::ceil(cornerRadius * ratio)) + 1;
    // Empty when the corners would meet, leaving drawTable to blend the whole bitmap.
    if (w <= 2 * r || h <= 2 * r) return {};
    // A full-height middle band plus two side strips between the corner squares. For example,
    // 200×100 at ratio 1 with radius 10 gives r = 11, a 178×100 band and two 11×78 strips; floored
    // sizes leave a partial last row or column outside.
    QRegion core(r, 0, w - 2 * r, h);
    core += QRect(0, r, r, h - 2 * r);
    core += QRect(w - r, r, r, h - 2 * r);
    return core;
}

QRectF PremiumTablePainter::emblemArea(QSizeF size) const {
    return centreBounds(shapesFor(size, _config), _config);
}

PremiumTablePainter::LayerKey PremiumTablePainter::keyFor(QSizeF size, double ratio) const {
    const QSize device(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
    // The config enters at full emblem opacity, so a fading emblem keeps the same key and does not
    // force a rebuild.
    return {device, ratio, _config.withEmblemOpacity(1.0), _image.cacheKey()};
}

bool PremiumTablePainter::hasWholeLayers(QSizeF size, double ratio) const {
    // True only for built, whole-detail layers that still match the current size, ratio, config
    // and picture.
    return !_layers.base.isNull() && _detail == Detail::whole && keyFor(size, ratio) == _key;
}

std::function<std::shared_ptr<PremiumTablePainter::Prepared>()> PremiumTablePainter::layersMaker(
    QSizeF size, double ratio, Detail detail) const {
    // Captures the key, config and picture by value, so running the maker later does not read this
    // painter.
    return [key = keyFor(size, ratio), config = _config, image = _image, size, ratio, detail] {
        auto prepared = std::make_shared<Prepared>();
        prepared->key = key;
        prepared->layers = buildLayers(config, image, size, ratio, key.deviceSize, detail);
        prepared->detail = detail;
        return prepared;
    };
}

bool PremiumTablePainter::adopt(const std::shared_ptr<Prepared>& prepared, QSizeF size,
                                double ratio) {
    // Rejects a missing result, or one whose key no longer matches the current size, ratio, config
    // or picture.
    if (!prepared || !(prepared->key == keyFor(size, ratio))) return false;
    _key = prepared->key;
    _layers = std::move(prepared->layers);
    _detail = prepared->detail;
    return true;
}

void PremiumTablePainter::paint(QPainter& painter, QSizeF size, Detail detail) {
    // An empty or negative size paints nothing and keeps the layers.
    if (size.width() <= 0 || size.height() <= 0) return;
    // Without a paint device the ratio is taken as 1.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const LayerKey key = keyFor(size, ratio);
    const bool stale = !(key == _key) || _layers.base.isNull();
    // Stale layers are rebuilt at the asked detail. Fresh quick layers are rebuilt whole when
    // whole is asked. Whole layers are never rebuilt as quick.
    if (stale || (_detail == Detail::quick && detail == Detail::whole)) {
        _key = key;
        _detail = stale ? detail : Detail::whole;
        _layers = buildLayers(_config, _image, size, ratio, key.deviceSize, _detail);
    }
    const double opacity = _config.emblemOpacity;
    // Bakes when the opacity differs from what the base holds but repeats the previous frame. A
    // fade through 0.4, 0.7, 1.0, 1.0 bakes on the second 1.0, when the base holds another value;
    // the earlier frames draw the centre live.
    if (opacity != _layers.baseOpacity && opacity == _layers.lastOpacity) {
        // The emblem has settled: paint it into the bitmap for the frames to come.
        QPainter p(&_layers.base);
        p.scale(ratio, ratio);
        paintCentre(p, size, ratio);
        _layers.baseOpacity = opacity;
    }
    _layers.lastOpacity = opacity;
    // The corner radius lets drawTable copy the opaque core instead of blending it.
    drawTable(painter, _layers.base, size, ratio, TableGeometry::of(size, _config).radius);
    // While the emblem fades, its centre goes straight to the target.
    if (opacity != _layers.baseOpacity) paintCentre(painter, size, ratio);
}

}  // namespace vorlen
