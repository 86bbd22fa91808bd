#include "app/ui/cards/card_views.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRgba64>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cmath>
#include <optional>

#include "app/core/off_thread.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_sprites.h"
#include "app/ui/cards/suit_pip.h"
#include "app/ui/kit/paint.h"
#include "app/ui/paint/picture_caches.h"

namespace vorlen {

namespace {

// Rank characters are always Latin and left to right, whatever the interface language, so they
// are laid out once as outlines in a Latin font at 100 px and scaled.
constexpr double kRankPathSize = 100;

struct RankGlyphs {
    QPainterPath path;  // baseline at y = 0
    double advance = 0;
    double ascentShare = 0.8;  // of the line box when the line height equals the font size
};

QFont rankFont() {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                      QStringLiteral("Segoe UI"), QStringLiteral("Arial")});
    font.setPixelSize(static_cast<int>(kRankPathSize));
    font.setWeight(QFont::Bold);
    return font;
}

const RankGlyphs& rankGlyphs(Rank rank) {
    static const std::array<RankGlyphs, kRankCount> glyphs = [] {
        std::array<RankGlyphs, kRankCount> all;
        const QFont font = rankFont();
        const QFontMetricsF metrics(font);
        for (int i = 0; i < kRankCount; ++i) {
            const QString text = QString::fromUtf8(rankText(static_cast<Rank>(i)));
            all[i].path.addText(0, 0, font, text);
            all[i].advance = metrics.horizontalAdvance(text);
            all[i].ascentShare = metrics.ascent() / (metrics.ascent() + metrics.descent());
        }
        return all;
    }();
    return glyphs[static_cast<size_t>(rank)];
}

// Draws the rank (`path`, the outline of its glyphs) with its line box's top-left corner at
// `topLeft`.
void drawRank(QPainter& painter, Rank rank, const QPainterPath& path, QPointF topLeft,
              double fontSize, const QColor& ink) {
    const double scale = fontSize / kRankPathSize;
    painter.save();
    painter.translate(topLeft.x(), topLeft.y() + fontSize * rankGlyphs(rank).ascentShare);
    painter.scale(scale, scale);
    painter.fillPath(path, ink);
    painter.restore();
}

QPainterPath roundedOutline(const QRectF& box) {
    const double r = CardShell::radiusFor(box.width());
    QPainterPath path;
    path.addRoundedRect(box, r, r);
    return path;
}

// The angle (hundredths of a degree, quantised) at which the painter draws a sprite `width`
// pixels wide over `target` when it only moves and turns it; nothing when it also scales or
// mirrors.
std::optional<int> wholeTurn(const QPainter& painter, const QRectF& target, int width) {
    const QTransform device = painter.deviceTransform();
    const bool turnOnly = device.type() <= QTransform::TxRotate &&
                          std::abs(device.m11() - device.m22()) < 1e-9 &&
                          std::abs(device.m12() + device.m21()) < 1e-9;
    if (!turnOnly) return std::nullopt;
    // Whole-pixel card widths differ by under 2 %.
    const double unit = std::hypot(device.m11(), device.m12()) * target.width() / width;
    if (std::abs(unit - 1) > 0.02) return std::nullopt;
    return CardSprites::quantisedAngle(
        qRound(std::atan2(device.m12(), device.m11()) * 18000 / M_PI));
}

// Draws a sprite at whole device pixels and its own size when the painter only moves and turns
// it: upright sprites are copied as they are, tilted ones come from a turned copy. Resampling on
// every frame is what makes drawing cards slow. An angle with no turned copy yet is drawn turned
// exactly as the copy would be made and placed, so that a card looks the same whichever way it
// is drawn and a frame repainting part of it leaves no seam. False when the painter also scales
// or mirrors.
bool drawWhole(QPainter& painter, const QRectF& target, const CardSprite& sprite) {
    const QImage& image = sprite.image;
    const auto centiDegrees = wholeTurn(painter, target, image.width());
    if (!centiDegrees) return false;
    QPointF origin;
    const QImage drawn =
        *centiDegrees == 0 ? image : CardSprites::turned(sprite, *centiDegrees, &origin);
    if (!drawn.isNull()) {
        blitWhole(painter, target.topLeft(), drawn, origin);
        return true;
    }
    const QPointF corner = painter.deviceTransform().map(target.topLeft()) - origin;
    const QPointF pixel(std::round(corner.x()), std::round(corner.y()));
    painter.save();
    painter.setWorldTransform(QTransform());
    QTransform turn;
    turn.translate(pixel.x() + origin.x(), pixel.y() + origin.y());
    turn.rotate(*centiDegrees / 100.0);
    painter.setWorldTransform(turn * painter.deviceTransform().inverted());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
    return true;
}

// Blits a sprite rendered at `deviceWidth` pixels so that its card box lands on `box`.
void drawSprite(QPainter& painter, const QRectF& box, const CardSprite& sprite) {
    if (sprite.image.isNull()) return;
    const double scale = box.width() / sprite.cardDeviceWidth;
    const QRectF target(box.x() - sprite.margin.x() * scale, box.y() - sprite.margin.y() * scale,
                        sprite.image.width() * scale, sprite.image.height() * scale);
    if (!drawWhole(painter, target, sprite)) painter.drawImage(target, sprite.image);
}

int deviceWidthOf(QPainter& painter, const QRectF& box) {
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    return std::max(1, qRound(box.width() * ratio));
}

// Where a veil lands: what its bitmap is kept under, the whole device pixel its bitmap's
// top-left corner is drawn at, and the transform that fills it into the bitmap. The bitmap
// keeps the fill's place within its pixel, so a blit of it gives the fill's own pixels.
struct VeilPlace {
    QString key;
    QPoint pixel;
    QSize size;
    QTransform fill;
};

VeilPlace veilPlace(const QTransform& device, const QRectF& box, const QColor& color) {
    const double wholeX = std::floor(device.dx());
    const double wholeY = std::floor(device.dy());
    const QTransform within(device.m11(), device.m12(), device.m21(), device.m22(),
                            device.dx() - wholeX, device.dy() - wholeY);
    const QRect bounds = within.mapRect(box).toAlignedRect().adjusted(-1, -1, 1, 1);
    VeilPlace place;
    place.key =
        QString::asprintf("veil|%a|%a|%a|%a|%a|%a|%a|%a|%a|%a|%08x", device.m11(), device.m12(),
                          device.m21(), device.m22(), within.dx(), within.dy(), box.x(), box.y(),
                          box.width(), box.height(), color.rgba());
    place.pixel = QPoint(int(wholeX) + bounds.x(), int(wholeY) + bounds.y());
    place.size = bounds.size();
    place.fill = within * QTransform::fromTranslate(-bounds.x(), -bounds.y());
    return place;
}

void fillVeil(QPainter& painter, const QRectF& box, const QColor& color) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedOutline(box), color);
}

// One row of a veil's coverage (0-255 a pixel) in `premultiplied`, the colour as the rasteriser
// blends a solid fill: each channel times the coverage, rounded as it rounds, so that the pixels
// are those the fill itself gives.
void colourVeilRow(const uchar* coverage, uint* out, int count, uint premultiplied) {
    int x = 0;
#if defined(__SSE2__)
    // Sixteen pixels at a time; most of a veil is wholly inside or outside its outline.
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi8(char(0xff));
    const __m128i solid = _mm_set1_epi32(int(premultiplied));
    const __m128i colour = _mm_unpacklo_epi8(solid, zero);
    const __m128i half = _mm_set1_epi16(0x80);
    const auto scale = [&](__m128i a) {
        const __m128i t = _mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), colour);
        const __m128i u = _mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), colour);
        return _mm_packus_epi16(
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8),
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(u, _mm_srli_epi16(u, 8)), half), 8));
    };
    for (; x + 16 <= count; x += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage + x));
        auto* to = reinterpret_cast<__m128i*>(out + x);
        const int inside = _mm_movemask_epi8(_mm_cmpeq_epi8(a, full));
        const int outside = _mm_movemask_epi8(_mm_cmpeq_epi8(a, zero));
        if (inside == 0xffff || outside == 0xffff) {
            const __m128i pixel = inside == 0xffff ? solid : zero;
            for (int k = 0; k < 4; ++k) _mm_storeu_si128(to + k, pixel);
            continue;
        }
        // Each pixel's coverage in its four channels, four pixels a register.
        const __m128i low = _mm_unpacklo_epi8(a, a);
        const __m128i high = _mm_unpackhi_epi8(a, a);
        _mm_storeu_si128(to, scale(_mm_unpacklo_epi16(low, low)));
        _mm_storeu_si128(to + 1, scale(_mm_unpackhi_epi16(low, low)));
        _mm_storeu_si128(to + 2, scale(_mm_unpacklo_epi16(high, high)));
        _mm_storeu_si128(to + 3, scale(_mm_unpackhi_epi16(high, high)));
    }
#endif
    for (; x < count; ++x) {
        uint pixel = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint t = ((premultiplied >> shift) & 0xff) * coverage[x];
            pixel |= ((t + (t >> 8) + 0x80) >> 8) << shift;
        }
        out[x] = pixel;
    }
}

// The veil's coverage in `color` into `scratch`, grown as needed and kept by the caller: a kept
// veil is one byte a pixel, its colour applied when it is drawn.
void colourVeil(const QImage& coverage, const QColor& color, QImage& scratch) {
    if (scratch.width() < coverage.width() || scratch.height() < coverage.height()) {
        scratch =
            QImage(coverage.size().expandedTo(scratch.size()), QImage::Format_ARGB32_Premultiplied);
    }
    // The solid colour as the raster engine premultiplies it, through 16 bits a channel.
    const uint premultiplied = qPremultiply(color.rgba64()).toArgb32();
    for (int y = 0; y < coverage.height(); ++y) {
        colourVeilRow(coverage.constScanLine(y), reinterpret_cast<uint*>(scratch.scanLine(y)),
                      coverage.width(), premultiplied);
    }
}

void startVeil(PictureCaches* caches, const VeilPlace& place, const QRectF& box) {
    caches->turnsMaking.insert(place.key);
    runOffThread(
        &caches->lifetime,
        [place, box] {
            // The coverage alone: a fill in opaque white leaves each pixel's share of the outline.
            QImage image(place.size, QImage::Format_Alpha8);
            image.fill(0);
            QPainter p(&image);
            p.setTransform(place.fill);
            fillVeil(p, box, Qt::white);
            return image;
        },
        [caches, key = place.key](const QImage& made) {
            caches->turnsMaking.remove(key);
            caches->veils.put(key, made);
        });
}

}  // namespace

QString cardArtKey(Card card) {
    return QStringLiteral("F:") + QString::fromStdString(card.code());
}

QRectF CardShell::fit(const QRectF& area) {
    const double width = std::min(area.width(), area.height() / 1.4);
    const QSizeF size(width, heightFor(width));
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void CardShell::paintShadow(QPainter& painter, const QRectF& box) {
    drawSprite(painter, box, CardSprites::shadow(deviceWidthOf(painter, box)));
}

void CardShell::paintGlow(QPainter& painter, const QRectF& box, const QColor& color) {
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    drawSprite(painter, box, CardSprites::glow(deviceWidthOf(painter, box), ratio, color));
}

void CardShell::paintGloss(QPainter& painter, const QRectF& box) {
    QLinearGradient gloss(box.topLeft(), box.bottomLeft());
    gloss.setColorAt(0, QColor::fromRgba(0x24FFFFFF));
    gloss.setColorAt(0.45, QColor::fromRgba(0x00FFFFFF));
    gloss.setColorAt(1, QColor::fromRgba(0x0D000000));
    painter.fillRect(box, gloss);
}

double CardFace::rankFontSize(Rank rank, double height) {
    return (rank == Rank::r10 ? 13 : 16) * height / 140;
}

void CardFace::paintContent(QPainter& painter, const QRectF& box) const {
    paintContentFrom(painter, box, CardArt::of(cardArtKey(_card)), rankGlyphs(_card.rank).path);
}

std::shared_ptr<const CardFace::Art> CardFace::art() const {
    const QPicture* picture = CardArt::of(cardArtKey(_card));
    if (!picture) return nullptr;
    auto art = std::make_shared<Art>();
    art->picture = QByteArray(picture->data(), picture->size());
    // A path built anew from the elements, so that it shares nothing with the one the UI thread
    // fills.
    const QPainterPath& rank = rankGlyphs(_card.rank).path;
    art->rank.setFillRule(rank.fillRule());
    art->rank.addPath(rank);
    return art;
}

void CardFace::paintContent(QPainter& painter, const QRectF& box, const Art& art) const {
    QPicture picture;
    picture.setData(art.picture.constData(), static_cast<uint>(art.picture.size()));
    paintContentFrom(painter, box, &picture, art.rank);
}

void CardFace::paintContentFrom(QPainter& painter, const QRectF& box, const QPicture* picture,
                                const QPainterPath& rank) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(roundedOutline(box), Qt::IntersectClip);
    CardArtPainter{picture}.paint(painter, box);

    const double w = box.width();
    const double h = box.height();
    const double size = rankFontSize(_card.rank, h);
    const double advance = rankGlyphs(_card.rank).advance * size / kRankPathSize;
    const QColor ink = SuitPip::cardInk(_card.suit);
    drawRank(painter, _card.rank, rank, box.topLeft() + QPointF(0.055 * w, 0.012 * h), size, ink);
    // The bottom-right copy is the same line box turned 180 degrees about its centre.
    const QPointF bottomRight = box.bottomRight() - QPointF(0.055 * w, 0.012 * h);
    const QPointF centre = bottomRight - QPointF(advance / 2, size / 2);
    painter.save();
    painter.translate(centre);
    painter.rotate(180);
    drawRank(painter, _card.rank, rank, QPointF(-advance / 2, -size / 2), size, ink);
    painter.restore();

    CardShell::paintGloss(painter, box);
    painter.restore();
}

void CardFace::paint(QPainter& painter, const QRectF& box) const {
    if (!CardArt::of(cardArtKey(_card))) {
        // Not cached yet: drawn directly, so the picture fills in as soon as it exists.
        CardShell::paintShadow(painter, box);
        paintContent(painter, box);
        return;
    }
    const int width = deviceWidthOf(painter, box);
    // A card resting at a tilt needs only its turned copy: the upright sprite it was turned from
    // may have left its cache since, and making that again is a frame's worth of work.
    if (const auto centiDegrees = wholeTurn(painter, box, width); centiDegrees && *centiDegrees) {
        QPointF origin;
        const QImage kept = CardSprites::keptTurnedFace(*this, width, *centiDegrees, &origin);
        if (!kept.isNull()) {
            const QPointF margin = CardSprites::faceMargin(width) * (box.width() / width);
            blitWhole(painter, box.topLeft() - margin, kept, origin);
            return;
        }
    }
    drawSprite(painter, box, CardSprites::face(*this, width));
}

void CardFace::prepareTurn(double width, double ratio, double radians) const {
    CardSprites::prepareFace(*this, std::max(1, qRound(width * ratio)),
                             qRound(radians * 18000 / M_PI));
}

void CardBack::paintContent(QPainter& painter, const QRectF& box) const {
    if (const QPicture* picture = CardArt::of(key())) paintContent(painter, box, *picture);
}

void CardBack::paintContent(QPainter& painter, const QRectF& box, const QPicture& picture) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(roundedOutline(box), Qt::IntersectClip);
    CardArtPainter{&picture}.paint(painter, box);
    CardShell::paintGloss(painter, box);
    painter.restore();
}

void CardBack::paint(QPainter& painter, const QRectF& box) const {
    if (!CardArt::of(key())) return;
    drawSprite(painter, box, CardSprites::back(*this, deviceWidthOf(painter, box)));
}

void CardBack::paint(QPainter& painter, const QRectF& box, const CardSprite& sprite) {
    drawSprite(painter, box, sprite);
}

namespace CardVeil {

void paint(QPainter& painter, const QRectF& box, const QColor& color, bool resting) {
    PictureCaches* caches = PictureCaches::inUse();
    // A veil fading in with its card blends differently from a bitmap drawn at that opacity.
    if (!caches || painter.opacity() < 1 || !resting) {
        fillVeil(painter, box, color);
        return;
    }
    const VeilPlace place = veilPlace(painter.deviceTransform(), box, color);
    const QImage kept = caches->veils.find(place.key);
    if (kept.isNull()) {
        fillVeil(painter, box, color);
        // Made once it rests: asked for again at a later paint.
        if (!caches->turnsMaking.contains(place.key) && caches->askedAgain(place.key))
            startVeil(caches, place, box);
        return;
    }
    thread_local QImage coloured;
    colourVeil(kept, color, coloured);
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.save();
    painter.setWorldTransform(QTransform());
    // Without a world transform the device transform still holds the widget's offset in its
    // window and the pixel ratio: the pixel is mapped back through it.
    const QTransform toDevice = painter.deviceTransform();
    painter.drawImage(
        QRectF(toDevice.inverted().map(QPointF(place.pixel)), QSizeF(kept.size()) / ratio),
        coloured, QRectF(QPointF(0, 0), QSizeF(kept.size())));
    painter.restore();
}

void prepare(const QTransform& device, const QRectF& box, const QColor& color) {
    PictureCaches* caches = PictureCaches::inUse();
    if (!caches) return;
    const VeilPlace place = veilPlace(device, box, color);
    // A kept bitmap counts as used, so that it outlives those of places the hand left.
    if (caches->turnsMaking.contains(place.key) || !caches->veils.find(place.key).isNull()) return;
    startVeil(caches, place, box);
}

}  // namespace CardVeil

}  // namespace vorlen
