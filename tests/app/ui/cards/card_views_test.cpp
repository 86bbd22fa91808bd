#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <future>
#include <stdexcept>

#include "app/core/virtual_scheduler.h"
#include "app/core/work_pool.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_sprites.h"
#include "app/ui/cards/card_view.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/cards/suit_pip.h"
#include "app/ui/paint/picture_caches.h"
#include "tests/support/card_codes.h"
#include "tests/support/own_pictures.h"
#include "tests/support/run_sync.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

using test::card;

QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Keeps every thread of the work pool waiting for as long as it lives: jobs started meanwhile
// stay queued.
class HeldWorkPool {
public:
    HeldWorkPool() {
        const std::shared_future<void> held = _release.get_future().share();
        for (int i = 0; i < workPool().maxThreadCount(); ++i)
            workPool().start([held] { held.wait(); });
    }
    ~HeldWorkPool() { _release.set_value(); }

private:
    std::promise<void> _release;
};

QImage faceImage(Card c, Qt::LayoutDirection direction) {
    QImage image = blank(100, 140);
    QPainter p(&image);
    p.setLayoutDirection(direction);
    CardFace(c).paint(p, QRectF(0, 0, 100, 140));
    return image;
}

// The strongest colour among the corner rank's pixels.
QColor rankInk(const QImage& image) {
    QColor darkest = Qt::white;
    for (int y = 2; y < 16; ++y)
        for (int x = 6; x < 26; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255 && c.valueF() < darkest.valueF()) darkest = c;
        }
    return darkest;
}

TEST(CardShell, SizesFollowTheWidth) {
    EXPECT_DOUBLE_EQ(CardShell::heightFor(70), 98);
    EXPECT_NEAR(CardShell::radiusFor(70), 3.85, 1e-9);
    EXPECT_NEAR(CardFace::rankFontSize(Rank::K, 98), 11.2, 1e-9);
    EXPECT_NEAR(CardFace::rankFontSize(Rank::r10, 98), 9.1, 1e-9);
    EXPECT_EQ(CardShell::fit(QRectF(0, 0, 200, 140)), QRectF(50, 0, 100, 140));
}

TEST(CardFace, RanksAreInkedBySuitAndStayLeftToRightInArabic) {
    test::LoadedCardArt art;
    const QColor red = rankInk(faceImage(card("H10"), Qt::LeftToRight));
    EXPECT_GT(red.red(), 150);
    EXPECT_LT(red.green(), 80);
    const QColor black = rankInk(faceImage(card("S10"), Qt::LeftToRight));
    EXPECT_LT(black.red(), 60);

    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QImage rtl = faceImage(card("H10"), Qt::RightToLeft);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(rtl, faceImage(card("H10"), Qt::LeftToRight));
}

TEST(CardFace, WithoutItsPictureShowsFrameAndRanksAndTheBackShowsNothing) {
    test::OwnPictures own;  // nothing loaded
    // Nothing is preloaded in this test.
    QImage face = blank(100, 140);
    QImage back = blank(100, 140);
    {
        QPainter p(&face);
        CardFace(card("HK")).paint(p, QRectF(0, 0, 100, 140));
        QPainter q(&back);
        CardBack().paint(q, QRectF(0, 0, 100, 140));
    }
    EXPECT_GT(rankInk(face).red(), 150);  // the red K in the corner
    EXPECT_EQ(back, blank(100, 140));
}

TEST(SuitPip, OutlinesScaleWithTheBoxAndUnknownSuitsFail) {
    const QRectF diamond = SuitPip::pathOf(QStringLiteral("carreau")).boundingRect();
    EXPECT_EQ(diamond, QRectF(10, 4, 80, 92));
    QImage image = blank(20, 20);
    {
        QPainter p(&image);
        SuitPip(QStringLiteral("carreau"), 20, Qt::red).paint(p, QPointF(0, 0));
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);  // outside the 0.2-scaled diamond

    try {
        SuitPip::pathOf(QStringLiteral("rubis"));
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("لونٌ غير معروف: rubis"));
    }
    EXPECT_EQ(SuitPip::cardInk(QStringLiteral("coeur")).rgba(), 0xFFC8102Eu);
    EXPECT_EQ(SuitPip::cardInk(QStringLiteral("carreau")).rgba(), 0xFFC8102Eu);
    EXPECT_EQ(SuitPip::cardInk(QStringLiteral("pique")).rgba(), 0xFF16161Du);
    EXPECT_EQ(SuitPip::cardInk(QStringLiteral("rubis")).rgba(), 0xFF16161Du);
}

TEST(SuitPip, TheCloverIsSolidWhereTheStemMeetsTheLeaves) {
    QImage image = blank(100, 100);
    {
        QPainter p(&image);
        SuitPip(QStringLiteral("trefle"), 100, Qt::black).paint(p, QPointF(0, 0));
    }
    // Points inside both the stem and a leaf, and inside the stem alone.
    for (const QPoint point : {QPoint(45, 64), QPoint(55, 64), QPoint(50, 75)}) {
        EXPECT_EQ(qAlpha(image.pixel(point)), 255) << point.x() << "," << point.y();
    }
}

// A card resting at a tilt is drawn from a turned copy from its second paint on; it must land
// where the painter's transform puts it.
TEST(CardFace, TurnedCopiesLandWhereTheTransformedCardDoes) {
    test::LoadedCardArt art;
    // Paints at one clock time are one paint, which asks once.
    VirtualScheduler clock;
    const ScopedScheduler installed(clock);
    auto paintTilted = [] {
        QImage image = blank(260, 260);
        QPainter p(&image);
        p.translate(120.4, 60.7);
        p.rotate(23);
        CardFace(card("SK")).paint(p, QRectF(0, 0, 100, 140));
        return image;
    };
    struct Mass {
        double sum = 0, x = 0, y = 0;
    };
    auto massOf = [](const QImage& image) {
        Mass m;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const double a = qAlpha(image.pixel(x, y));
                m.sum += a;
                m.x += a * x;
                m.y += a * y;
            }
        m.x /= m.sum;
        m.y /= m.sum;
        return m;
    };
    const Mass first = massOf(paintTilted());  // through the painter's transform
    clock.advance(16);
    paintTilted();  // the next frame's request makes the turned copy
    ASSERT_TRUE(test::allWorkLanded());
    ASSERT_EQ(art.pictures.turned.size(), 1);
    const Mass turned = massOf(paintTilted());
    EXPECT_NEAR(turned.x, first.x, 0.6);
    EXPECT_NEAR(turned.y, first.y, 0.6);
    EXPECT_NEAR(turned.sum, first.sum, first.sum * 0.02);
}

// The largest difference of a colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return most;
}

// A tilted card is drawn before its turned copy exists, while it is made and from the copy after:
// all three must look the same, or a frame repainting part of a card leaves a seam. Under a clip
// of several bands the turned drawing samples each band a hair differently.
TEST(CardFace, ATiltedCardLooksTheSameBeforeAndAfterItsTurnedCopyExists) {
    const test::LoadedCardArt art;
    struct Case {
        double angle;
        QPointF at;
        double opacity;
        bool clipped;
    };
    const Case cases[] = {
        {23, {120.4, 60.7}, 1, false},
        {-7.3, {80.25, 90.5}, 0.6, false},
        {181.5, {170.9, 200.1}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        auto paint = [&c] {
            QImage image(260, 260, QImage::Format_RGB32);
            image.fill(QColor(0x0E, 0x6B, 0x3C));
            QPainter p(&image);
            if (c.clipped) p.setClipRegion(QRegion(0, 0, 260, 130) | QRegion(0, 150, 140, 110));
            p.setOpacity(c.opacity);
            p.translate(c.at);
            p.rotate(c.angle);
            CardFace(card("CQ")).paint(p, QRectF(0, 0, 100, 140));
            return image;
        };
        const QImage direct = paint();
        const int most = c.clipped ? 4 : 0;
        EXPECT_LE(largestDifference(paint(), direct), most);  // starts the turned copy
        ASSERT_TRUE(test::allWorkLanded());
        EXPECT_LE(largestDifference(paint(), direct), most);  // from the copy
    }
}

// A face prepared for where it will rest is made on the work pool, from copies of its picture
// and rank outlines, so that no frame waits for it: once there it is the picture a paint would
// have made, and its turned copy comes with it.
TEST(CardFace, AFacePreparedAheadIsMadeOffTheCallingThreadAsAPaintMakesIt) {
    test::LoadedCardArt art;
    const QString key = QStringLiteral("F:SQ@90");
    const double radians = 0.3;
    const QString turnedKey = QStringLiteral("%1~%2").arg(key).arg(
        CardSprites::quantisedAngle(qRound(radians * 18000 / M_PI)));
    CardFace(card("SQ")).prepareTurn(90, 1.0, radians);
    // Not even its shadow is blurred on the calling thread; the shadow joins the face.
    EXPECT_EQ(art.pictures.cards.size(), 0);
    ASSERT_TRUE(test::allWorkLanded());
    EXPECT_TRUE(art.pictures.cards.contains(QStringLiteral("shadow@90")));
    const QImage prepared = art.pictures.cards.find(key);
    const QImage preparedTurned = art.pictures.turned.find(turnedKey);
    ASSERT_FALSE(prepared.isNull());
    ASSERT_FALSE(preparedTurned.isNull());

    test::LoadedCardArt other;  // in use from here: made again on this thread
    const CardSprite painted = CardSprites::face(CardFace(card("SQ")), 90);
    EXPECT_EQ(painted.image, prepared);
    CardSprites::prepareTurned(painted, qRound(radians * 18000 / M_PI));
    ASSERT_TRUE(test::allWorkLanded());
    EXPECT_EQ(other.pictures.turned.find(turnedKey), preparedTurned);
}

// A deal at a new width prepares the faces of every card to come at once: their jobs share one
// shadow, blurred by the first of them, and each face is still the picture a paint makes.
TEST(CardFace, FacesPreparedTogetherAtANewWidthShareOneShadow) {
    test::LoadedCardArt art;
    const std::vector<Card> cards = {card("SQ"), card("HA"), card("T7"), card("CJ"), card("S10")};
    {
        const HeldWorkPool held;  // so that no job has ended when they are counted
        for (const Card c : cards) CardFace(c).prepareTurn(77, 1.0, 0);
        ASSERT_EQ(art.pictures.shadowsMaking.size(), 1);
        // Held by the five jobs and the caches.
        EXPECT_EQ(art.pictures.shadowsMaking.constFind(77)->use_count(), 6);
    }
    ASSERT_TRUE(test::allWorkLanded());
    EXPECT_TRUE(art.pictures.shadowsMaking.isEmpty());
    EXPECT_TRUE(art.pictures.cards.contains(QStringLiteral("shadow@77")));
    std::vector<QImage> prepared;
    for (const Card c : cards)
        prepared.push_back(art.pictures.cards.find(cardArtKey(c) + QStringLiteral("@77")));

    test::LoadedCardArt other;  // in use from here: made again on this thread
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(CardSprites::face(CardFace(cards[i]), 77).image, prepared[i]) << i;
}

// The shadow under the cards is used only to make them, so it is the first to leave the cache: a
// kept face or back is drawn without blurring it again (a frame's worth of work).
TEST(CardFace, AKeptCardIsDrawnWithoutItsShadow) {
    test::LoadedCardArt art;
    const CardSprite face = CardSprites::face(CardFace(card("HK")), 88);
    const CardSprite back = CardSprites::back(CardBack(), 88);

    test::LoadedCardArt other;  // holds the cards and not their shadow
    other.pictures.cards.put(face.key, face.image);
    other.pictures.cards.put(back.key, back.image);
    const CardSprite keptFace = CardSprites::face(CardFace(card("HK")), 88);
    const CardSprite keptBack = CardSprites::back(CardBack(), 88);
    EXPECT_FALSE(other.pictures.cards.contains(QStringLiteral("shadow@88")));
    EXPECT_EQ(keptFace.image, face.image);
    EXPECT_EQ(keptFace.margin, face.margin);
    EXPECT_EQ(keptBack.image, back.image);
    EXPECT_EQ(keptBack.margin, back.margin);
}

// A card resting at a tilt is drawn from its turned copy alone: once the upright picture it was
// turned from has left its cache (pushed out by the trick's cards), the frame showing the card
// makes nothing and shows the same pixels. At an upright angle the picture is needed.
TEST(CardFace, ATiltedCardKeptTurnedIsDrawnWithoutItsUprightPicture) {
    test::LoadedCardArt art;
    struct Case {
        double degrees;
        QPointF at;
        double ratio;
    };
    const Case cases[] = {{-9.5, {60.3, 90.8}, 1}, {14, {110.5, 40.25}, 1}, {6, {80, 70.6}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const auto paint = [&c] {
            QImage image(int(260 * c.ratio), int(260 * c.ratio), QImage::Format_RGB32);
            image.setDevicePixelRatio(c.ratio);
            image.fill(QColor(0x0E, 0x6B, 0x3C));
            QPainter p(&image);
            p.translate(c.at);
            p.rotate(c.degrees);
            CardFace(card("HJ")).paint(p, QRectF(0, 0, 90, 126));
            return image;
        };
        CardFace(card("HJ")).prepareTurn(90, c.ratio, c.degrees * M_PI / 180);
        ASSERT_TRUE(test::allWorkLanded());
        const QImage shown = paint();
        art.pictures.cards = SpriteCache(PictureCaches::kCardBudget);
        EXPECT_EQ(paint(), shown);
        EXPECT_EQ(art.pictures.cards.size(), 0);
    }
    const QImage upright = faceImage(card("HJ"), Qt::LeftToRight);
    EXPECT_EQ(art.pictures.cards.size(), 2);  // the face and its shadow
    EXPECT_NE(upright, blank(100, 140));
}

// A kept veil holds only its coverage, one byte a pixel, and takes its colour when drawn: over
// any place within a pixel, angle, size, colour and ground, the pixels are those of the fill.
TEST(CardVeil, AKeptVeilDrawsExactlyThePixelsOfTheFill) {
    test::LoadedCardArt art;
    art.pictures.veils = SpriteCache(64 * PictureCaches::kMiB);
    struct Place {
        QTransform device;
        QRectF box;
        QColor color;
        QColor ground;
    };
    std::vector<Place> places;
    for (int i = 0; i < 300; ++i) {
        QTransform device;
        device.translate(40 + (i * 0.173 - std::floor(i * 0.173)),
                         40 + (i * 0.619 - std::floor(i * 0.619)));
        device.rotate(-30 + (i * 37 % 600) / 10.0);
        const double width = 40 + i % 80;
        const QColor color(i * 53 % 256, i * 97 % 256, i * 31 % 256, 1 + i * 71 % 255);
        // Opaque felt, and a translucent layer the veil is drawn into.
        const QColor ground = i % 3 ? QColor(0x0E, 0x6B, 0x3C) : QColor(200, 30, 90, i % 256);
        places.push_back({device, QRectF(0, 0, width, 1.4 * width), color, ground});
    }
    const auto paint = [](const Place& place) {
        QImage image(240, 260, QImage::Format_ARGB32_Premultiplied);
        image.fill(place.ground);
        QPainter p(&image);
        p.setTransform(place.device);
        CardVeil::paint(p, place.box, place.color);
        return image;
    };
    std::vector<QImage> filled;
    for (const auto& place : places) filled.push_back(paint(place));
    EXPECT_EQ(art.pictures.veils.size(), 0);
    for (const auto& place : places) CardVeil::prepare(place.device, place.box, place.color);
    ASSERT_TRUE(test::allWorkLanded());
    ASSERT_EQ(art.pictures.veils.size(), 300);
    qsizetype pixels = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect bounds = places[i].device.mapRect(places[i].box).toAlignedRect();
        pixels += qsizetype(bounds.width()) * bounds.height();
        ASSERT_EQ(paint(places[i]), filled[i]);
    }
    // A byte a pixel of its box, and its edge of a pixel or two.
    EXPECT_LT(art.pictures.veils.bytes(), pixels * 3 / 2);
}

// A back to be drawn on another thread is made there whole, its shadow too: asking for it costs
// the calling thread nothing, and it is the sprite a paint makes.
TEST(CardBack, ABackMadeAnywhereLeavesItsShadowToThatThread) {
    test::LoadedCardArt art;
    const auto make = CardSprites::backAnywhere(CardBack(), 59);
    EXPECT_EQ(art.pictures.cards.size(), 0);
    const CardSprite anywhere = std::async(std::launch::async, make).get();
    const CardSprite painted = CardSprites::back(CardBack(), 59);
    EXPECT_EQ(anywhere.image, painted.image);
    EXPECT_EQ(anywhere.margin, painted.margin);
}

TEST(CardView, AWidgetShowsTheCardAtItsWidth) {
    test::LoadedCardArt art;
    CardView view(card("HA"));
    EXPECT_EQ(view.heightForWidth(70), 98);
    view.resize(70, 98);
    const QImage image = view.grab().toImage();
    EXPECT_GT(image.pixelColor(35, 49).red(), 170);  // the ace's red pip
    EXPECT_LT(image.pixelColor(35, 49).green(), 60);
}

}  // namespace
}  // namespace vorlen
