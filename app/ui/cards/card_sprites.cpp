#include "app/ui/cards/card_sprites.h"

#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <QTransform>

#include <cmath>
#include <memory>
#include <mutex>

#include "app/core/off_thread.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/paint/gaussian_blur.h"
#include "app/ui/paint/picture_caches.h"

namespace vorlen {

namespace {

int heightFor(int deviceWidth) {
    return qRound(CardShell::heightFor(deviceWidth));
}

// How far a blurred outline reaches beyond the card, and the size of its bitmap.
double softMargin(double sigma, double spread) {
    return std::ceil(3 * sigma + spread);
}

QSize softSize(int deviceWidth, double margin) {
    return {qRound(deviceWidth + 2 * margin), qRound(heightFor(deviceWidth) + 2 * margin)};
}

// A blurred rounded card outline, offset by `offsetY` and grown by `spread` (device pixels).
CardSprite softOutline(const QString& key, int deviceWidth, double sigma, double offsetY,
                       double spread, const QColor& color) {
    const double margin = softMargin(sigma, spread);
    QImage image = PictureCaches::cached(&PictureCaches::cards, key, [&] {
        return softLayer(softSize(deviceWidth, margin), sigma, [&](QPainter& p) {
            const QRectF card(margin, margin + offsetY, deviceWidth,
                              CardShell::heightFor(deviceWidth));
            const QRectF grown = card.adjusted(-spread, -spread, spread, spread);
            const double r = CardShell::radiusFor(deviceWidth) + spread;
            QPainterPath path;
            path.addRoundedRect(grown, r, r);
            p.fillPath(path, color);
        });
    });
    return {image, {margin, margin}, deviceWidth, key};
}

QString sizedKey(const QString& key, int deviceWidth) {
    return key + QLatin1Char('@') + QString::number(deviceWidth);
}

// The card drawn by `paint` (given the card's box) over its drop shadow.
template <typename PaintFn>
QImage overShadow(const CardSprite& shadow, int deviceWidth, PaintFn&& paint) {
    QImage image = shadow.image.copy();
    QPainter p(&image);
    paint(p, QRectF(shadow.margin, QSizeF(deviceWidth, CardShell::heightFor(deviceWidth))));
    return image;
}

// The card over its drop shadow, so a card is one blit. The shadow is asked for only to make
// the card: it leaves its cache long before the cards made over it, and a kept card must not
// blur it again.
template <typename Content>
CardSprite content(const QString& key, int deviceWidth, const Content& card) {
    const QString sized = sizedKey(key, deviceWidth);
    QImage image = PictureCaches::cached(&PictureCaches::cards, sized, [&] {
        return overShadow(CardSprites::shadow(deviceWidth), deviceWidth,
                          [&card](QPainter& p, const QRectF& box) { card.paintContent(p, box); });
    });
    return {image, CardSprites::faceMargin(deviceWidth), deviceWidth, sized};
}

// A blur radius as the UI toolkits give it, turned into a Gaussian sigma.
double sigmaOfRadius(double radius) {
    return radius > 0 ? 0.57735 * radius + 0.5 : 0;
}

// Where a sprite turned by `centiDegrees` about its top-left corner lies, and what its copy is
// kept under.
struct Turn {
    QString key;
    QPointF origin;  // the sprite's top-left corner in the turned copy
    QSizeF size;
};

Turn turnOf(const QString& spriteKey, QSize spriteSize, int centiDegrees) {
    QTransform turn;
    turn.rotate(centiDegrees / 100.0);
    const QRectF bounds = turn.mapRect(QRectF(QPointF(0, 0), QSizeF(spriteSize)));
    return {QStringLiteral("%1~%2").arg(spriteKey).arg(centiDegrees),
            QPointF(-std::floor(bounds.left()), -std::floor(bounds.top())), bounds.size()};
}

Turn turnOf(const CardSprite& sprite, int centiDegrees) {
    return turnOf(sprite.key, sprite.image.size(), centiDegrees);
}

// `image` turned by `centiDegrees` about its top-left corner, which lands at `turn.origin`.
QImage turnedCopy(const QImage& image, int centiDegrees, const Turn& turn) {
    QImage made(qCeil(turn.size.width()) + 2, qCeil(turn.size.height()) + 2,
                QImage::Format_ARGB32_Premultiplied);
    made.fill(Qt::transparent);
    QPainter p(&made);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(turn.origin);
    p.rotate(centiDegrees / 100.0);
    p.drawImage(0, 0, image);
    return made;
}

// The drop shadow's blur: a face or back sprite is its bitmap with the card drawn over it.
double shadowSigma(int deviceWidth) {
    return sigmaOfRadius(0.11 * deviceWidth);
}

QString shadowKeyAt(int deviceWidth) {
    return QStringLiteral("shadow@%1").arg(deviceWidth);
}

// The drop shadow at `deviceWidth` as kept by the caches in use, or with a null image: blurring
// it takes a frame's worth of time, so a bitmap made ahead makes it off the UI thread.
CardSprite keptShadow(int deviceWidth) {
    PictureCaches* caches = PictureCaches::inUse();
    const QString key = shadowKeyAt(deviceWidth);
    return {caches ? caches->cards.find(key) : QImage(), CardSprites::faceMargin(deviceWidth),
            deviceWidth, key};
}

// `kept` if it holds the shadow, else one made now: on a thread with no caches in use it is
// not kept.
CardSprite anyShadow(const CardSprite& kept, int deviceWidth) {
    return kept.image.isNull() ? CardSprites::shadow(deviceWidth) : kept;
}

}  // namespace

// The drop shadow at one width for the faces made on the work pool: made by the first job that
// needs it while the others wait for it. A deal at a new width starts a face job for each card
// to come, which would otherwise blur the same shadow once each, side by side.
struct SharedCardShadow {
    std::once_flag made;
    CardSprite sprite;

    CardSprite get(int deviceWidth) {
        std::call_once(made, [&] { sprite = CardSprites::shadow(deviceWidth); });
        return sprite;
    }
};

namespace {

// The shadow the face jobs at `deviceWidth` share until one of them has kept it.
std::shared_ptr<SharedCardShadow> sharedShadow(PictureCaches& caches, int deviceWidth) {
    std::shared_ptr<SharedCardShadow>& shared = caches.shadowsMaking[deviceWidth];
    if (!shared) shared = std::make_shared<SharedCardShadow>();
    return shared;
}

// Turning a card resamples all of it: on the work pool, so that a frame where cards come to
// rest at new angles does not wait for it. The copy joins the cache once made; one `passing`
// (an angle that may be an animation's) is the first to go unless it is drawn.
void startTurn(PictureCaches* caches, const CardSprite& sprite, int centiDegrees, const Turn& turn,
               bool passing) {
    caches->turnsMaking.insert(turn.key);
    runOffThread(
        &caches->lifetime,
        [image = sprite.image, turn, centiDegrees] {
            return turnedCopy(image, centiDegrees, turn);
        },
        [caches, key = turn.key, passing](const QImage& made) {
            caches->turnsMaking.remove(key);
            caches->turned.put(key, made, passing);
        });
}

}  // namespace

namespace CardSprites {

CardSprite face(const CardFace& face, int deviceWidth) {
    return content(cardArtKey(face.card()), deviceWidth, face);
}

int quantisedAngle(int centiDegrees) {
    const int step = kTurnStepCentiDegrees;
    return (centiDegrees >= 0 ? centiDegrees + step / 2 : centiDegrees - step / 2) / step * step;
}

QImage turned(const CardSprite& sprite, int centiDegrees, QPointF* origin) {
    centiDegrees = quantisedAngle(centiDegrees);
    const Turn turn = turnOf(sprite, centiDegrees);
    *origin = turn.origin;
    PictureCaches* caches = PictureCaches::inUse();
    // Outside a window's paint nothing is kept: the caller draws through the transform.
    if (!caches) return {};
    if (QImage kept = caches->turned.find(turn.key); !kept.isNull()) return kept;
    if (caches->turnsMaking.contains(turn.key)) return {};
    // Made on the second request from a later paint: a resting card asks again, an animated one
    // does not.
    if (!caches->askedAgain(turn.key)) return {};
    // The caller draws through the transform meanwhile, which looks the same. A card the
    // hand spreads or gathers passes each angle over a frame or two: the copy must not push
    // out those of the cards at rest.
    startTurn(caches, sprite, centiDegrees, turn, true);
    return {};
}

void prepareTurned(const CardSprite& sprite, int centiDegrees) {
    centiDegrees = quantisedAngle(centiDegrees);
    PictureCaches* caches = PictureCaches::inUse();
    if (!caches || centiDegrees == 0) return;
    const Turn turn = turnOf(sprite, centiDegrees);
    // A kept copy counts as used, so that it outlives the copies of places the hand left.
    if (caches->turnsMaking.contains(turn.key) || !caches->turned.find(turn.key).isNull()) return;
    startTurn(caches, sprite, centiDegrees, turn, false);
}

void prepareFace(const CardFace& face, int deviceWidth, int centiDegrees) {
    PictureCaches* caches = PictureCaches::inUse();
    if (!caches) return;
    centiDegrees = quantisedAngle(centiDegrees);
    const QPointF margin = faceMargin(deviceWidth);
    const QString sized = sizedKey(cardArtKey(face.card()), deviceWidth);
    if (const QImage kept = caches->cards.find(sized); !kept.isNull()) {
        prepareTurned({kept, margin, deviceWidth, sized}, centiDegrees);
        return;
    }
    const Turn turn = turnOf(sized, softSize(deviceWidth, margin.x()), centiDegrees);
    const bool turns = centiDegrees != 0;
    // Each angle asked for has a job of its own, which makes the sprite again if another job is
    // making it already; a kept copy counts as used.
    if (turns ? caches->turnsMaking.contains(turn.key) || !caches->turned.find(turn.key).isNull()
              : caches->turnsMaking.contains(sized))
        return;
    const auto art = face.art();
    if (!art) return;
    const bool makesSprite = !caches->turnsMaking.contains(sized);
    if (makesSprite) caches->turnsMaking.insert(sized);
    if (turns) caches->turnsMaking.insert(turn.key);
    struct Made {
        QImage shadow;  // made with the face, when it was not kept
        QImage sprite;
        QImage turned;
    };
    const CardSprite kept = keptShadow(deviceWidth);
    runOffThread(
        &caches->lifetime,
        [face, art, kept,
         shared = kept.image.isNull() ? sharedShadow(*caches, deviceWidth) : nullptr, deviceWidth,
         centiDegrees, turn] {
            Made made;
            const CardSprite shadow = shared ? shared->get(deviceWidth) : kept;
            if (shared) made.shadow = shadow.image;
            made.sprite = overShadow(shadow, deviceWidth, [&](QPainter& p, const QRectF& box) {
                face.paintContent(p, box, *art);
            });
            if (centiDegrees != 0) made.turned = turnedCopy(made.sprite, centiDegrees, turn);
            return made;
        },
        [caches, sized, makesSprite, turnKey = turns ? turn.key : QString(),
         shadowKey = shadowKeyAt(deviceWidth), deviceWidth](const Made& made) {
            if (!made.shadow.isNull()) {
                if (!caches->cards.contains(shadowKey)) caches->cards.put(shadowKey, made.shadow);
                caches->shadowsMaking.remove(deviceWidth);
            }
            if (makesSprite) caches->turnsMaking.remove(sized);
            // One made on the UI thread meanwhile (a frame that needed it) is the same picture.
            if (!caches->cards.contains(sized)) caches->cards.put(sized, made.sprite);
            if (!turnKey.isEmpty()) {
                caches->turnsMaking.remove(turnKey);
                if (!caches->turned.contains(turnKey)) caches->turned.put(turnKey, made.turned);
            }
        });
}

QImage keptTurnedFace(const CardFace& face, int deviceWidth, int centiDegrees, QPointF* origin) {
    PictureCaches* caches = PictureCaches::inUse();
    if (!caches) return {};
    const Turn turn =
        turnOf(sizedKey(cardArtKey(face.card()), deviceWidth),
               softSize(deviceWidth, faceMargin(deviceWidth).x()), quantisedAngle(centiDegrees));
    *origin = turn.origin;
    return caches->turned.find(turn.key);
}

qsizetype spriteBytes(int deviceWidth) {
    const QSize size = softSize(deviceWidth, faceMargin(deviceWidth).x());
    return qsizetype(size.width()) * size.height() * 4;
}

qsizetype turnedBytes(int deviceWidth, int centiDegrees) {
    centiDegrees = quantisedAngle(centiDegrees);
    if (centiDegrees == 0) return 0;
    const QSizeF size =
        turnOf({}, softSize(deviceWidth, faceMargin(deviceWidth).x()), centiDegrees).size;
    return qsizetype(qCeil(size.width()) + 2) * (qCeil(size.height()) + 2) * 4;
}

QPointF faceMargin(int deviceWidth) {
    const double margin = softMargin(shadowSigma(deviceWidth), 0);
    return {margin, margin};
}

CardSprite back(const CardBack& back, int deviceWidth) {
    return content(back.key(), deviceWidth, back);
}

std::function<CardSprite()> backAnywhere(const CardBack& back, int deviceWidth) {
    const QString sized = sizedKey(back.key(), deviceWidth);
    if (PictureCaches* caches = PictureCaches::inUse()) {
        if (const QImage kept = caches->cards.find(sized); !kept.isNull()) {
            return [sprite = CardSprite{kept, faceMargin(deviceWidth), deviceWidth, sized}] {
                return sprite;
            };
        }
    }
    const QPicture* picture = CardArt::of(back.key());
    if (!picture) return [] { return CardSprite{}; };
    // A recorded picture is not shared between threads: its data is.
    return [data = QByteArray(picture->data(), picture->size()), shadow = keptShadow(deviceWidth),
            deviceWidth, sized] {
        QPicture copy;
        copy.setData(data.constData(), static_cast<uint>(data.size()));
        const QImage image = overShadow(
            anyShadow(shadow, deviceWidth), deviceWidth,
            [&copy](QPainter& p, const QRectF& box) { CardBack::paintContent(p, box, copy); });
        return CardSprite{image, faceMargin(deviceWidth), deviceWidth, sized};
    };
}

CardSprite shadow(int deviceWidth) {
    return softOutline(shadowKeyAt(deviceWidth), deviceWidth, shadowSigma(deviceWidth),
                       0.045 * deviceWidth, 0, QColor(0, 0, 0, 0x33));
}

CardSprite glow(int deviceWidth, double pixelRatio, const QColor& color) {
    // Blur 14 and spread 1 are logical sizes, so they grow with the pixel ratio.
    const QColor tint(color.red(), color.green(), color.blue(), qRound(color.alpha() * 0.55));
    return softOutline(
        QStringLiteral("glow@%1x%2#%3").arg(deviceWidth).arg(pixelRatio).arg(tint.rgba(), 8, 16),
        deviceWidth, sigmaOfRadius(14) * pixelRatio, 0, pixelRatio, tint);
}

}  // namespace CardSprites

}  // namespace vorlen
