/*
 * Tests the card art. Each face and the back has an SVG document, and the tests check that each
 * one parses and draws into a 100×140 box. They also check chosen details of the markup as literal
 * strings: pip turns, court colours and the back's lattice. The two helpers render one document
 * into a transparent image and count the pixels it paints. The preload tests take a fresh store
 * from test::OwnPictures and wait for the preload through runSync before looking anything up with
 * CardArt::of.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_art_svg.h"
#include "app/ui/cards/card_views.h"
#include "tests/support/card_codes.h"
#include "tests/support/own_pictures.h"
#include "tests/support/run_sync.h"

namespace vorlen {
namespace {

using test::card;

// The renderer draws at its default size into a 100×140 ARGB image cleared to transparent, so any
// pixel the document leaves unpainted keeps alpha 0.
QImage renderSvg(const QString& svg) {
    QSvgRenderer renderer(svg.toUtf8());
    QImage image(100, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

// Partly covered edge pixels count as well. A 100×140 image gives at most 14000.
int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(CardArtDocuments, EveryFaceAndTheBackParsesAndDrawsInTheCardBox) {
    const auto documents = cardArtDocuments();
    // There are 32 faces, running from F:T7 to F:SA at index 31, and then the back at index 32.
    ASSERT_EQ(documents.size(), 33u);
    EXPECT_EQ(documents.front().key, "F:T7");
    EXPECT_EQ(documents[31].key, "F:SA");
    EXPECT_EQ(documents.back().key, "B:zellij");
    // Each document must be valid and report a 100×140 default size. It must also paint more than
    // 100*140*9/10 = 12600 of the 14000 pixels.
    for (const auto& document : documents) {
        QSvgRenderer renderer(document.svg.toUtf8());
        ASSERT_TRUE(renderer.isValid()) << document.key.toStdString();
        EXPECT_EQ(renderer.defaultSize(), QSize(100, 140)) << document.key.toStdString();
        // The ground fills the card: nearly every pixel is painted.
        EXPECT_GT(opaquePixels(renderSvg(document.svg)), 100 * 140 * 9 / 10)
            << document.key.toStdString();
    }
}

// On the nine, the four pips at y 82 and 104 are rotated about their own centres. The centre pip
// at (50,70) and the upper pips at y 58 are not. T7 and C8 have a turned pip at (33,104) but none
// at (33,70).
TEST(CardArtDocuments, NumberCardsTurnOnlyThePipsBelowTheCentreLine) {
    const QString nine = cardFaceSvg(card("H9"));
    for (const char* flipped :
         {"rotate(180 33 82)", "rotate(180 67 82)", "rotate(180 33 104)", "rotate(180 67 104)"})
        EXPECT_TRUE(nine.contains(QLatin1String(flipped))) << flipped;
    for (const char* upright :
         {"rotate(180 50 70) translate", "rotate(180 33 58)", "rotate(180 67 58)"})
        EXPECT_FALSE(nine.contains(QLatin1String(upright))) << upright;
    for (const char* code : {"T7", "C8"}) {
        const QString face = cardFaceSvg(card(code));
        EXPECT_FALSE(face.contains(QLatin1String("rotate(180 33 70)"))) << code;
        EXPECT_TRUE(face.contains(QLatin1String("rotate(180 33 104)"))) << code;
    }
}

TEST(CardArtDocuments, CourtCardsTakeFrameRobeAndInkBySuit) {
    struct Case {
        const char* code;
        const char* robe;
        const char* ink;
    };
    // The frame stroke is the same blue for all four suits, while the robe and the corner ink vary
    // independently per suit.
    for (const Case c : {Case{"HK", "#C8102E", "#C8102E"}, Case{"TK", "#C8102E", "#16161D"},
                         Case{"SK", "#1F4E9C", "#16161D"}, Case{"CK", "#1F4E9C", "#C8102E"}}) {
        const QString face = cardFaceSvg(card(c.code));
        EXPECT_TRUE(face.contains(QLatin1String(
            R"(<rect x="17" y="21" width="66" height="98" rx="2" fill="none" stroke="#1F4E9C")")))
            << c.code;
        EXPECT_TRUE(face.contains(
            QStringLiteral(
                R"(<path d="M50 54C37 54 24 61 21.5 70L78.5 70C76 61 63 54 50 54Z" fill="%1")")
                .arg(QLatin1String(c.robe))))
            << c.code;
        EXPECT_TRUE(face.contains(
            QStringLiteral(R"~(translate(28.5 31) scale(0.11) translate(-50 -50)" fill="%1")~")
                .arg(QLatin1String(c.ink))))
            << c.code;
    }
    // The beard path prefix appears only on SK among SK, SQ and SJ. The blue cap path appears only
    // on SJ.
    const QString beard = QStringLiteral("M42.5 47C43 58");
    const QString jackCap = QStringLiteral(R"(<path d="M39 37C39 28 61 28 61 37Z" fill="#1F4E9C")");
    EXPECT_TRUE(cardFaceSvg(card("SK")).contains(beard));
    EXPECT_FALSE(cardFaceSvg(card("SQ")).contains(beard));
    EXPECT_FALSE(cardFaceSvg(card("SJ")).contains(beard));
    EXPECT_TRUE(cardFaceSvg(card("SJ")).contains(jackCap));
    EXPECT_FALSE(cardFaceSvg(card("SK")).contains(jackCap));
}

TEST(CardArtDocuments, BackHasTheFullLatticeAndDiamondGrid) {
    const QString back = cardBackSvg();
    // The counts are exact: 42 line elements and 35 shapes with that fill and opacity. The listed
    // line starts at (-40,-180), outside the card box.
    EXPECT_EQ(back.count(QLatin1String("<line ")), 42);
    EXPECT_EQ(back.count(QLatin1String(R"(fill="#8A6E2E" opacity="0.55")")), 35);
    EXPECT_TRUE(back.contains(QLatin1String(R"(<line x1="-40" y1="-180" x2="140" y2="0")")));
}

TEST(CardArt, PreloadCachesEveryPictureOnceInDeckOrder) {
    test::OwnPictures own;
    EXPECT_EQ(CardArt::of(QStringLiteral("F:T7")), nullptr);
    CardArtStore& store = own.pictures.art;
    // A render count of 33 means one render per document. The second preload leaves the count at
    // 33 and returns the same pointer for F:HA, so cached keys are not rendered or replaced again.
    test::runSync(preloadCardArt(store));
    EXPECT_EQ(store.renderCount(), 33);
    for (const auto& document : cardArtDocuments()) ASSERT_NE(CardArt::of(document.key), nullptr);
    const QPicture* ace = CardArt::of(QStringLiteral("F:HA"));
    EXPECT_EQ(CardArt::of(QStringLiteral("F:HA")), ace);

    test::runSync(preloadCardArt(store));
    EXPECT_EQ(store.renderCount(), 33);
    EXPECT_EQ(CardArt::of(QStringLiteral("F:HA")), ace);
}

TEST(CardArt, AFailingDocumentIsSkippedAndThePreloadStillCompletes) {
    test::OwnPictures own;
    const QString good = cardBackSvg();
    // A direct load of a truncated document throws CardArtError. Inside preloadCardArt, the
    // failing X:b is skipped while X:a and X:c on either side are still cached.
    EXPECT_THROW(
        test::runSync(own.pictures.art.load(QStringLiteral("X:broken"), QStringLiteral("<svg"))),
        CardArtError);
    test::runSync(preloadCardArt(
        own.pictures.art,
        {{QStringLiteral("X:a"), good},
         {QStringLiteral("X:b"), QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"")},
         {QStringLiteral("X:c"), good}}));
    EXPECT_NE(CardArt::of(QStringLiteral("X:a")), nullptr);
    EXPECT_EQ(CardArt::of(QStringLiteral("X:b")), nullptr);
    EXPECT_NE(CardArt::of(QStringLiteral("X:c")), nullptr);
}

TEST(CardArt, PaintedPicturesShowInkMedallionAndRoundCorners) {
    test::LoadedCardArt art;
    QImage image(200, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        CardFace(card("H9")).paint(p, QRectF(0, 0, 100, 140));
        CardBack().paint(p, QRectF(100, 0, 100, 140));
    }
    const QColor pip = image.pixelColor(50, 70);  // the nine's centre pip
    EXPECT_GT(pip.red(), 170);
    EXPECT_LT(pip.green(), 60);
    // x 150 is the middle of the back, which is drawn in the right half from x 100 to 200. Each
    // channel is allowed 24 either side.
    const QColor medallion = image.pixelColor(150, 70);
    EXPECT_NEAR(medallion.red(), 0xC9, 24);
    EXPECT_NEAR(medallion.green(), 0xA2, 24);
    EXPECT_NEAR(medallion.blue(), 0x4B, 24);
    // Outside the rounded outline only the soft shadow may show, never the white ground.
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 0x33);
    // (100,0) is the back's top-left corner, just like (0,0) is for the face.
    EXPECT_LT(qAlpha(image.pixel(100, 0)), 0x33);
}

}  // namespace
}  // namespace vorlen
