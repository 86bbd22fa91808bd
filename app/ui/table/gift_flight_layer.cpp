/*
 * Animates a gift flying from one seat to another. GiftFlightGeometry turns seat anchors into
 * pixels and a quadratic Bézier path; GiftFlightFrame derives, for a time t in [0, 1], the
 * position, scale, rotation, blur and opacities, splitting time at the flight's travel fraction
 * into a flight phase and an arrival phase. GiftFlightLayer keeps the current flight and its start
 * time, renders the gift picture once at its largest size, and paints the marks (shadow, trail,
 * halo, flash, ring and burst), the picture and the sender and recipient name chips. bounds()
 * rebuilds the same frame and marks to give the area to repaint.
 */
#include "app/ui/table/gift_flight_layer.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/table/table_motion.h"

namespace vorlen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEffectRadius = 22;
constexpr double kEmojiPx = 36;
constexpr double kImagePx = 52;
// The largest picture scale a frame reaches: 1.47 + 0.42 at the middle of the arrival; in flight
// it peaks near 1.31.
constexpr double kLargestScale = 1.89;
constexpr double kChipWidth = 190;
constexpr double kChipOffset = 62;
constexpr double kChipFontPx = 13.5;

double length(QPointF v) {
    return std::hypot(v.x(), v.y());
}

QColor faded(QColor color, double opacity) {
    // Scales the colour's existing alpha rather than replacing it.
    color.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

// The blurred disc as a sprite: white at full strength, radius 1 over a Gaussian edge of
// deviation `ratio` (sigma / radius), quantised to a step so that a flight reuses a handful of
// sprites (kept with the window's small pieces).
int softStep(double ratio) {
    // The ratio is kept in steps of 1/20, at most 10; a deviation of 0.85 radii gives step 17.
    return std::clamp(int(std::lround(ratio * 20)), 0, 200);
}

QImage softSprite(int step) {
    const QString key = QStringLiteral("soft:%1").arg(step);
    return PictureCaches::cached(&PictureCaches::pieces, key, [step] {
        const double sigma = step / 20.0;
        // The sprite spans the disc and three deviations of falloff; step 17 gives sigma 0.85 and
        // a reach of 3.55 radii.
        const double reach = 1 + 3 * sigma;
        constexpr int kSide = 96;
        QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < kSide; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kSide; ++x) {
                // Each pixel centre is mapped to [-reach, reach] in units of the disc's radius.
                const double dx = ((x + 0.5) / kSide * 2 - 1) * reach;
                const double dy = ((y + 0.5) / kSide * 2 - 1) * reach;
                const double d = std::hypot(dx, dy);
                const double coverage =
                    sigma > 0 ? 0.5 * std::erfc((d - 1) / (sigma * std::numbers::sqrt2)) : d <= 1;
                const int a = std::clamp(int(std::lround(coverage * 255)), 0, 255);
                // Premultiplied white, so every channel equals the alpha.
                row[x] = qRgba(a, a, a, a);
            }
        }
        return image;
    });
}

// A disc of `radius` blurred with deviation `sigma`, drawn from a cached sprite tinted by the
// painter's opacity and a colour fill: no blur runs per frame.
// How far from its centre a disc blurred that way reaches: the radius and three deviations, as
// the sprite quantises them.
double softReach(double radius, double sigma) {
    // Uses the quantised step so the drawn box lands exactly on the sprite's edge: radius 22 with
    // sigma 18.7 gives step 17 and a reach of 78.1.
    return radius * (1 + 3 * (softStep(sigma / radius) / 20.0));
}

void softDisc(QPainter& p, QPointF centre, double radius, double sigma, const QColor& color) {
    // Fully transparent or empty discs are skipped, which also keeps the division by radius from
    // seeing zero.
    if (color.alpha() == 0 || radius <= 0) return;
    const int step = softStep(sigma / radius);
    const double reach = softReach(radius, sigma);
    const QRectF box(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach);
    // Tinted copies are cached per step and colour, the alpha going to the painter's opacity.
    QColor solid = color;
    // Opaque, so colours differing only in alpha share one tinted copy; the alpha goes to the
    // painter's opacity instead.
    solid.setAlpha(255);
    const QString key = QStringLiteral("soft:%1/%2").arg(step).arg(solid.rgba());
    const QImage image = PictureCaches::cached(&PictureCaches::pieces, key, [&] {
        QImage out = softSprite(step).copy();
        QPainter tint(&out);
        // SourceIn keeps the sprite's alpha and replaces its colour with the fill.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(out.rect(), solid);
        return out;
    });
    const double opacity = p.opacity();
    p.setOpacity(opacity * color.alphaF());
    p.drawImage(box, image);
    p.setOpacity(opacity);
}

// The same for an ellipse, drawn as a scaled disc.
void softEllipse(QPainter& p, QPointF centre, double rx, double ry, double sigma,
                 const QColor& color) {
    if (rx <= 0 || ry <= 0) return;
    p.save();
    p.translate(centre);
    // The vertical scale makes a disc of radius rx cover ry vertically; the blur is squashed along
    // with it.
    p.scale(1, ry / rx);
    softDisc(p, {0, 0}, rx, sigma, color);
    p.restore();
}

}  // namespace

QPointF GiftFlightGeometry::anchor(std::optional<int> viewSeat) {
    // Anchors are in -1..1 across the table; without a seat the anchor is just below the bottom
    // edge, and any seat other than 0, 1 or 2 takes the left-side anchor.
    if (!viewSeat) return {0, 1.06};
    switch (*viewSeat) {
        case 0:
            return {0, 0.56};
        case 1:
            return {0.99, -0.04};
        case 2:
            return {0, -0.68};
        default:
            return {-0.99, -0.04};
    }
}

GiftFlightGeometry GiftFlightGeometry::of(const GiftFlight& flight, QSizeF size) {
    const auto resolve = [size](QPointF a) {
        // Maps -1..1 onto 0..size: x 0.99 on a 400 px table gives 398.
        return QPointF((a.x() + 1) / 2 * size.width(), (a.y() + 1) / 2 * size.height());
    };
    GiftFlightGeometry g;
    g.from = resolve(anchor(flight.fromSeat));
    g.to = resolve(anchor(flight.toSeat));
    g.distance = length(g.to - g.from);
    const double arc = flight.visuals ? flight.visuals->fx.arc : 0;
    // The control point lifts the curve above the midpoint by arc times the distance and leans 10%
    // of the horizontal span toward the destination; with no visuals the arc is 0 and the path is
    // close to a straight line.
    g.control = (g.from + g.to) / 2 + QPointF(0.1 * (g.to.x() - g.from.x()), -arc * g.distance);
    return g;
}

QPointF GiftFlightGeometry::at(double t) const {
    // Quadratic Bézier through from and to, pulled toward control.
    return (1 - t) * (1 - t) * from + 2 * (1 - t) * t * control + t * t * to;
}

QPointF GiftFlightGeometry::velocityAt(double t) const {
    // Derivative of at() with respect to t, its speed in pixels per unit of t.
    return 2 * (1 - t) * (control - from) + 2 * t * (to - control);
}

QPointF GiftFlightGeometry::groundAt(double t) const {
    // The straight line between the seats, under the arc, where the shadow falls.
    return from + (to - from) * t;
}

GiftFlightFrame GiftFlightFrame::at(const GiftFlight& flight, const GiftFlightGeometry& g,
                                    double t) {
    GiftFlightFrame frame;
    // Requires visuals; setFlight() keeps only flights that have them.
    const GiftFx& fx = flight.visuals->fx;
    const double f = flight.travelFraction();
    frame.inFlight = t < f;
    // p maps the flight phase [0, f) to [0, 1) and s the arrival [f, 1] to [0, 1]; with f 0.6, t
    // 0.3 gives p 0.5 and t 0.8 gives s 0.5; f 0 gives p 1, and the max keeps 1 - f from being
    // zero.
    frame.p = frame.inFlight ? (f > 0 ? t / f : 1) : 1;
    frame.s = frame.inFlight ? 0 : Ease::clamp01((t - f) / std::max(1e-9, 1 - f));
    const double p = frame.p;
    const double s = frame.s;
    frame.position = g.at(p);
    frame.velocity = g.velocityAt(p);
    const double speed = length(frame.velocity);
    frame.pictureScale = frame.inFlight ? 0.62 + 0.52 * std::sin(kPi * p) + 0.33 * p
                                        : 1.47 + 0.42 * std::sin(kPi * s);
    frame.rotation = fx.spin != 0 ? fx.spin * 2 * kPi * p
                                  : std::atan2(frame.velocity.y(), frame.velocity.x()) * 0.14;
    if (fx.motionBlur && frame.inFlight) {
        const double travel = std::max<double>(double(fx.travel.count()), 1);
        // Speed per millisecond of travel times 8, clamped to 6 px: 600 px per unit of p over 800
        // ms gives 6.
        frame.blur = std::clamp(speed / travel * 16 * 0.5, 0.0, 6.0);
        frame.blurDirection = speed >= 1 ? frame.velocity / speed : QPointF(1, 0);
    }
    // The picture fades in over the first 8% of the flight and out over the last 35% of the
    // arrival.
    frame.opacity = Ease::clamp01(frame.inFlight ? (p < 0.08 ? p / 0.08 : 1)
                                                 : (s > 0.65 ? 1 - (s - 0.65) / 0.35 : 1));
    frame.senderOpacity = frame.inFlight ? Ease::clamp01(1 - p / 0.42) : 0;
    // The sender chip is gone by 42% of the flight; the recipient chip appears on arrival and
    // fades over its last 30%.
    frame.recipientOpacity = frame.inFlight ? 0 : (s >= 0.7 ? 1 - (s - 0.7) / 0.3 : 1);
    // outBack pops the recipient chip from 0.8 to 1, overshooting on the way.
    frame.recipientScale = frame.inFlight ? 0.8 : 0.8 + 0.2 * Ease::outBack(s);
    return frame;
}

void GiftFlightLayer::setFlight(const std::optional<GiftFlight>& flight, qint64 nowMs) {
    // Clearing the flight, or a different id, restarts the clock and drops the picture; the same
    // id keeps both.
    const bool restart = !flight || !_flight || flight->id != _flight->id;
    if (restart) {
        _startMs = nowMs;
        _picture = QImage();
    }
    // A flight without visuals is dropped.
    _flight = flight && flight->visuals ? flight : std::nullopt;
}

double GiftFlightLayer::t(qint64 nowMs) const {
    if (!_flight) return 0;
    return progressAt(nowMs, _startMs, qint64(_flight->total().count()));
}

bool GiftFlightLayer::animating(qint64 nowMs) const {
    return _flight && t(nowMs) < 1;
}

const QImage& GiftFlightLayer::picture(qreal dpr) {
    // Reused until a restart clears it or the device pixel ratio changes.
    if (!_picture.isNull() && _pictureDpr == dpr) return _picture;
    _pictureDpr = dpr;
    const GiftVisuals& visuals = *_flight->visuals;
    // Made at the largest size the flight shows it, then only transformed.
    const double largest = visuals.scale * kLargestScale * dpr;
    if (const auto* image = std::get_if<GiftImage>(&visuals.art)) {
        const QImage source = AssetImages::get(image->asset);
        if (!source.isNull()) {
            // An image gift is scaled to 52 px of height times that size, width following its
            // aspect.
            _picture =
                source.scaledToHeight(int(std::ceil(kImagePx * largest)), Qt::SmoothTransformation);
        }
    } else {
        const QString emoji = std::get<GiftEmoji>(visuals.art).emoji;
        const double px = kEmojiPx * largest;
        // The emoji canvas is 1.4 times the font size, leaving room around the glyph.
        const int side = int(std::ceil(px * 1.4));
        _picture = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        _picture.fill(Qt::transparent);
        QPainter p(&_picture);
        p.setFont(Fonts::emoji(px));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, emoji);
    }
    // The ratio works out to dpr, so the picture's device-independent size is its unscaled size
    // times kLargestScale, which paintPicture() divides back out.
    _picture.setDevicePixelRatio(largest / visuals.scale / kLargestScale);
    return _picture;
}

void GiftFlightLayer::paint(QPainter& p, const QRectF& area, const VorlenTheme& theme,
                            qint64 nowMs) {
    if (!_flight) return;
    const double t = this->t(nowMs);
    // At t 1 or more nothing is painted.
    if (t >= 1) return;  // every part has faded out
    const GiftFlight& flight = *_flight;
    const GiftFlightGeometry g = GiftFlightGeometry::of(flight, area.size());
    const GiftFlightFrame frame = GiftFlightFrame::at(flight, g, t);
    p.save();
    p.translate(area.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintMarks(p, marks(frame, g, kEffectRadius * flight.visuals->scale));
    paintPicture(p, frame, p.device() ? p.device()->devicePixelRatioF() : 1.0);
    // Each chip sits above its anchor, except seat 2's, which goes below.
    paintChip(p, chipBox(g.from, area.size(), flight.fromSeat != 2), flight.fromName,
              frame.senderOpacity, 1, theme);
    paintChip(p, chipBox(g.to, area.size(), flight.toSeat != 2), flight.toName,
              frame.recipientOpacity, frame.recipientScale, theme);
    p.restore();
}

QRectF GiftFlightLayer::bounds(const QRectF& area, qint64 nowMs) const {
    // Empty while nothing animates, so nothing is repainted.
    if (!animating(nowMs)) return {};
    const GiftFlight& flight = *_flight;
    const GiftFlightGeometry g = GiftFlightGeometry::of(flight, area.size());
    const GiftFlightFrame frame = GiftFlightFrame::at(flight, g, this->t(nowMs));
    QRectF all;
    for (const Mark& mark : marks(frame, g, kEffectRadius * flight.visuals->scale)) {
        all |= mark.extent();
    }
    if (frame.opacity > 0) {
        // The picture turns about its centre and its blurred copies spread along the path.
        const QSizeF size = pictureSize() * (frame.pictureScale / kLargestScale);
        const double reach = std::hypot(size.width(), size.height()) / 2 + 2 * frame.blur + 2;
        all |= QRectF(frame.position - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    }
    const auto chip = [&](const QRectF& box, double opacity, double scale) {
        if (opacity <= 0.01) return;
        // Scaled about its centre, with half the glow's pen around it.
        const double grow = 0.5 * (std::max(scale, 1.0) - 1);
        // With scale 1.2, grow is 0.1, so a 190 px chip grows 19 px plus 6 on each side.
        all |= box.adjusted(-grow * box.width() - 6, -grow * box.height() - 6,
                            grow * box.width() + 6, grow * box.height() + 6);
    };
    chip(chipBox(g.from, area.size(), flight.fromSeat != 2), frame.senderOpacity, 1);
    chip(chipBox(g.to, area.size(), flight.toSeat != 2), frame.recipientOpacity,
         frame.recipientScale);
    return all.translated(area.topLeft());
}

QSizeF GiftFlightLayer::pictureSize() const {
    // Until rendered, this estimates what picture() would make, one pixel larger each way to cover
    // rounding.
    if (!_picture.isNull()) return _picture.deviceIndependentSize();
    const GiftVisuals& visuals = *_flight->visuals;
    const double largest = visuals.scale * kLargestScale;
    if (const auto* image = std::get_if<GiftImage>(&visuals.art)) {
        const QImage source = AssetImages::get(image->asset);
        if (source.isNull() || source.height() <= 0) return {};
        const double height = std::ceil(kImagePx * largest) + 1;
        return {height * source.width() / source.height() + 1, height};
    }
    const double side = std::ceil(kEmojiPx * largest * 1.4) + 1;
    return {side, side};
}

std::vector<GiftFlightLayer::Mark> GiftFlightLayer::marks(const GiftFlightFrame& frame,
                                                          const GiftFlightGeometry& g,
                                                          double r) const {
    const GiftFx& fx = _flight->visuals->fx;
    std::vector<Mark> marks;
    const auto soft = [&](QPointF at, double rx, double ry, double sigma, const QColor& color) {
        marks.push_back({Mark::soft, at, rx, ry, sigma, color, 0});
    };
    const auto dot = [&](QPointF at, double radius, const QColor& color) {
        marks.push_back({Mark::dot, at, radius, radius, 0, color, 0});
    };
    if (frame.inFlight) {
        const double pp = frame.p;
        const QPointF at = frame.position;
        // Shadow on the straight line between the seats, smaller the higher the gift flies.
        const QPointF ground = g.groundAt(pp);
        const double h = std::abs(ground.y() - at.y());
        // The shadow shrinks with height above the ground line: k falls from 1 toward 0.12; the
        // max of 1 keeps a flat arc from dividing by zero.
        const double k = std::clamp(1 - h / std::max(g.distance * fx.arc, 1.0), 0.12, 1.0);
        soft(QPointF(at.x(), ground.y() + 0.5 * r), r * k, 0.31 * r * k, 0.28 * r,
             faded(Qt::black, 0.28 * k));
        // Trail.
        const double intensity = Ease::clamp01(pp / 0.12);
        const int n = fx.trailDots;
        for (int i = 1; i <= n; ++i) {
            // Each trail dot lags 0.03 of progress further back; dots that would sit before the
            // start are skipped.
            const double lag = pp - 0.03 * i;
            if (lag <= 0) continue;
            const QPointF base = g.at(lag);
            const QPointF v = g.velocityAt(lag);
            const double speed = length(v);
            const QPointF normal = speed >= 1 ? QPointF(-v.y(), v.x()) / speed : QPointF();
            const double fade = 1 - double(i) / n;
            // The sideways wobble grows toward the tail, so the trail frays behind the gift.
            const double wobble = std::sin(2.1 * i + 11 * lag) * 0.34 * r * (double(i) / n);
            const QPointF centre = base + normal * wobble;
            dot(centre, 0.34 * r * fade + 1.2, faded(fx.glow, fade * 0.5 * intensity));
            // Every third dot gets a small white core.
            if (i % 3 == 0) {
                dot(centre, 0.13 * r * fade + 0.6, faded(Qt::white, fade * 0.55 * intensity));
            }
        }
        // Halo.
        soft(at, 1.5 * r, 1.5 * r, 0.85 * r, faded(fx.glow, 0.34));
        return marks;
    }
    const double s = frame.s;
    const double e = Ease::outCubic(s);
    // A flash at the destination during the first 30% of the arrival, growing from r to 2.4r while
    // it fades.
    if (s < 0.3) {
        const double c = 1 - s / 0.3;
        const double radius = (1 + 1.4 * (1 - c)) * r;
        soft(g.to, radius, radius, 0.9 * r, faded(fx.glow, 0.55 * c));
    }
    if (fx.shockRing) {
        // The ring grows from 0.5r to 3.5r, its pen thinning from 5.5 to 0.6.
        const double ring = r * (3 * e + 0.5);
        marks.push_back({Mark::ring, g.to, ring, ring, 0, faded(fx.glow, 0.75 * (1 - s)),
                         std::max(5.5 * (1 - s), 0.6)});
    }
    const int n = fx.burstDots;
    const double radius = std::max(0.2 * r * (1 - s), 0.4);
    for (int i = 0; i < n; ++i) {
        // Burst dots are evenly spaced with a jitter from i % 3, reach varies with i % 4, and they
        // sink by 0.9r·s² as they fall.
        const double angle = 2 * kPi * i / n + (i % 3) * 0.31;
        const double reach = (2.6 * e + 0.4) * r * (0.75 + 0.12 * (i % 4));
        const QPointF at =
            g.to + QPointF(std::cos(angle), std::sin(angle)) * reach + QPointF(0, 0.9 * r * s * s);
        dot(at, radius, faded(i % 2 ? QColor(Qt::white) : fx.glow, 0.85 * (1 - s)));
    }
    return marks;
}

void GiftFlightLayer::paintMarks(QPainter& p, const std::vector<Mark>& marks) {
    for (const Mark& mark : marks) {
        switch (mark.kind) {
            case Mark::soft:
                softEllipse(p, mark.at, mark.rx, mark.ry, mark.sigma, mark.color);
                break;
            case Mark::dot:
                p.setPen(Qt::NoPen);
                p.setBrush(mark.color);
                p.drawEllipse(mark.at, mark.rx, mark.ry);
                break;
            case Mark::ring:
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(mark.color, mark.pen));
                p.drawEllipse(mark.at, mark.rx, mark.ry);
                break;
        }
    }
}

QRectF GiftFlightLayer::Mark::extent() const {
    // A soft mark reaches as far as its sprite: the radius and three deviations.
    const double grow = kind == soft ? softReach(rx, sigma) / rx : 1;
    const double x = rx * grow + pen / 2 + 1;
    const double y = ry * grow + pen / 2 + 1;
    return {at.x() - x, at.y() - y, 2 * x, 2 * y};
}

void GiftFlightLayer::paintPicture(QPainter& p, const GiftFlightFrame& frame, qreal dpr) {
    if (frame.opacity <= 0) return;
    const QImage& image = picture(dpr);
    if (image.isNull()) return;
    // Relative to the largest size the picture was rendered at, so at scale 1.89 it is drawn
    // unscaled.
    const double scale = frame.pictureScale / kLargestScale;
    const QSizeF size = image.deviceIndependentSize() * scale;
    const QRectF box(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    p.save();
    p.translate(frame.position);
    p.rotate(frame.rotation * 180 / kPi);
    if (frame.blur > 0.4) {
        // Motion blur along the direction of travel: a few faded copies spread over the
        // distance a frame covers, cheaper than blurring the picture each frame.
        constexpr std::array kTaps{-1.0, -0.5, 0.0, 0.5, 1.0};
        constexpr std::array kWeights{0.12, 0.2, 0.36, 0.2, 0.12};
        // The offsets are along the travel direction in table coordinates.
        p.rotate(-frame.rotation * 180 / kPi);
        for (size_t i = 0; i < kTaps.size(); ++i) {
            p.save();
            p.translate(frame.blurDirection * frame.blur * 2 * kTaps[i]);
            p.rotate(frame.rotation * 180 / kPi);
            // Weights are normalised to the centre's 0.36, so the centre copy is at full opacity
            // and the others are further cut to 0.6: an outer copy gets 0.12 / 0.36 × 0.6 = 0.2.
            p.setOpacity(frame.opacity * kWeights[i] / 0.36 * (i == 2 ? 1.0 : 0.6));
            p.drawImage(box, image);
            p.restore();
        }
    } else {
        p.setOpacity(frame.opacity);
        p.drawImage(box, image);
    }
    p.restore();
}

QRectF GiftFlightLayer::chipBox(QPointF anchor, QSizeF area, bool above) {
    // Kept 4 px from both edges; the max keeps the upper bound no lower than 4 when the table is
    // narrower than the chip.
    const double left =
        std::clamp(anchor.x() - kChipWidth / 2, 4.0, std::max(4.0, area.width() - kChipWidth - 4));
    const double top = above ? anchor.y() - kChipOffset : anchor.y() + kChipOffset;
    // Height is ceil(13.5 × 1.1) + 12 = 27 px.
    return {left, top, kChipWidth, std::ceil(kChipFontPx * 1.1) + 12};
}

void GiftFlightLayer::paintChip(QPainter& p, const QRectF& box, const QString& text, double opacity,
                                double scale, const VorlenTheme& theme) const {
    if (opacity <= 0.01 || text.isEmpty()) return;
    const QFont font = Fonts::sans(kChipFontPx, 800);
    const QFontMetricsF metrics(font);
    const double height = box.height();
    // The text is elided to the chip width less 28 px of padding; the pill then shrinks to the
    // text and is centred in the chip box.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, kChipWidth - 28);
    const double width = std::min(kChipWidth, metrics.horizontalAdvance(shown) + 28);
    const QRectF pill(box.left() + (kChipWidth - width) / 2, box.top(), width, height);
    const QColor accent = _flight->visuals->fx.glow;
    p.save();
    p.setOpacity(std::clamp(opacity, 0.0, 1.0));
    // Scaling happens about the pill's centre, so it grows in place.
    p.translate(pill.center());
    p.scale(scale, scale);
    p.translate(-pill.center());
    QPainterPath shape;
    shape.addRoundedRect(pill, height / 2, height / 2);
    // Glow: the accent spread around the pill.
    p.setPen(QPen(faded(accent, 0.45 * 0.35), 8));
    p.drawPath(shape);
    p.fillPath(shape, faded(theme.surface, 0.94));
    p.setPen(QPen(faded(accent, 0.9), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.setFont(font);
    p.setPen(theme.textPrimary);
    p.drawText(pill, Qt::AlignCenter, shown);
    p.restore();
}

}  // namespace vorlen
