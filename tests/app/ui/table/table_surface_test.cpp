/*
 * Tests how TableSurface loads its felt picture through an injected loader, and how it paints the
 * table quickly or whole. FakeLoader keeps each request with its callback, so a test can answer
 * requests late, out of order or with a failure. paintSurface paints into a transparent image so
 * that pixels can be compared with the reference that wholeTable makes from a fresh normal
 * surface. A quick paint returns at once while a whole table is built in the background.
 * test::allWorkLanded waits for that build, and after it a quick paint must equal the whole
 * reference.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "app/ui/table/table_geometry.h"
#include "app/ui/table/table_surface.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

// Keeps every load request so a test can answer them in any order.
struct FakeLoader {
    // One captured load: the path asked for and the callback that applies the result. Calling done
    // with a null QImage plays a failed decode.
    struct Request {
        QString path;
        std::function<void(QImage)> done;
    };
    std::vector<Request> requests;

    TableSurface::ImageLoader loader() {
        // The lambda captures this, so the FakeLoader must outlive every use the surface makes of
        // the loader. The QObject context argument is ignored.
        return [this](const QString& path, QObject*, std::function<void(QImage)> done) {
            requests.push_back({path, std::move(done)});
        };
    }
};

using Detail = TableSurface::Detail;

// The canvas is cleared to transparent first, so any pixel the surface leaves unpainted reads
// alpha 0, which the ground-shadow check depends on.
QImage paintSurface(TableSurface& surface, QSize size, Detail detail) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    surface.paint(painter, QSizeF(size), detail);
    return image;
}

// The reference has the normal config and no injected loader, and it is painted whole, so nothing
// is left for it to build later.
QImage wholeTable(QSize size) {
    TableSurface reference(TableConfig::normal());
    return paintSurface(reference, size, Detail::whole);
}

// Channel-wise distance of two colours.
int distance(QColor a, QColor b) {
    // Largest absolute difference over red, green, blue and alpha. For example, (200,100,50,255)
    // against (190,130,50,255) gives 30.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
}

// A small solid picture: tests read only pixel (0,0) to tell which answer was applied.
QImage pictureOf(QColor colour) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(TableSurface, OnlyTheLatestPictureIsAppliedAndFailuresKeepTheFelt) {
    FakeLoader fake;
    TableSurface surface(TableConfig::vip(), fake.loader());
    // The vip config asks for its felt picture in the constructor, so one request already exists
    // before any setConfig.
    ASSERT_EQ(fake.requests.size(), 1u);
    EXPECT_EQ(fake.requests[0].path, QStringLiteral("assets/VIP/room_game_table.jpg"));

    TableConfig other = TableConfig::vip();
    other.feltImage = QStringLiteral("assets/other.jpg");
    surface.setConfig(other);
    ASSERT_EQ(fake.requests.size(), 2u);
    // The first answer arrives after the path changed and must be dropped, which leaves the image
    // null.
    fake.requests[0].done(pictureOf(Qt::red));  // stale: the path changed since
    EXPECT_TRUE(surface.image().isNull());
    fake.requests[1].done(pictureOf(Qt::blue));
    EXPECT_EQ(surface.image().pixelColor(0, 0), QColor(Qt::blue));
    // The same callback is called again with a null image, and the blue picture it applied before
    // must stay.
    fake.requests[1].done(QImage());  // a failure never clears a picture
    EXPECT_EQ(surface.image().pixelColor(0, 0), QColor(Qt::blue));

    // Only the emblem changes: no new request.
    surface.setConfig(other.withEmblemOpacity(0.34));
    // The new config differs only in emblem opacity and keeps the same feltImage, so it must not
    // start a load.
    EXPECT_EQ(fake.requests.size(), 2u);
}

TEST(TableSurface, SwitchingToTheNormalLookClearsThePictureAndBackLoadsItAgain) {
    FakeLoader fake;
    TableSurface surface(TableConfig::vip(), fake.loader());
    fake.requests[0].done(pictureOf(Qt::blue));
    QSignalSpy changed(&surface, &TableSurface::changed);
    // The normal look drops the picture at once and emits changed at least once.
    surface.setConfig(TableConfig::normal());
    EXPECT_TRUE(surface.image().isNull());
    EXPECT_GE(changed.count(), 1);
    surface.setConfig(TableConfig::vip());
    // Going back to vip asks again, even though that path was loaded before, so no picture is kept
    // across the switch.
    ASSERT_EQ(fake.requests.size(), 2u);
    fake.requests[1].done(pictureOf(Qt::green));
    EXPECT_EQ(surface.image().pixelColor(0, 0), QColor(Qt::green));
}

TEST(TableSurface, DecodesTheRealPictureOffTheUiThreadAndDropsItForAGoneSurface) {
    // Without an injected loader the surface reads the real asset. Deleting it before the decode
    // lands checks that the answer reaches no destroyed object.
    auto* gone = new TableSurface(TableConfig::vip());
    delete gone;  // its answer must find nobody to call
    TableSurface surface(TableConfig::vip());
    QSignalSpy changed(&surface, &TableSurface::changed);
    ASSERT_TRUE(test::allWorkLanded());
    // Only the live surface's answer arrives: one changed, and an image at the asset's decoded
    // size.
    EXPECT_EQ(surface.image().size(), QSize(1440, 1800));
    EXPECT_EQ(changed.count(), 1);
}

TEST(TableSurface, AQuickPaintShowsTheTableAtOnceAndTheWholeOneWhenItIsMade) {
    const QSize size(640, 400);
    const QImage whole = wholeTable(size);
    TableSurface surface(TableConfig::normal());
    QSignalSpy changed(&surface, &TableSurface::changed);
    // A quick paint before any whole table exists starts the background build, and building()
    // stays true until it lands.
    const QImage quick = paintSurface(surface, size, Detail::quick);
    EXPECT_TRUE(surface.building());

    // Rail and felt are already where and as they will be; the ground shadow is still missing.
    const auto g = TableGeometry::of(QSizeF(size), TableConfig::normal());
    // Sample points: 30% of the felt width right of the felt centre, 4 px below the felt top, and
    // midway across the right rail. Each must be opaque and within 40 of the whole table.
    const QPoint felt = (g.felt.center() + QPointF(0.3 * g.felt.width(), 0)).toPoint();
    const QPoint band = QPointF(g.felt.center().x(), g.felt.top() + 4).toPoint();
    const QPoint rail = QPointF(g.outer.right() - 0.5 * g.rail, g.outer.center().y()).toPoint();
    for (const QPoint at : {felt, band, rail}) {
        EXPECT_LT(distance(quick.pixelColor(at), whole.pixelColor(at)), 40)
            << at.x() << "," << at.y();
        EXPECT_EQ(quick.pixelColor(at).alpha(), 255);
    }
    // It shows in the table's rounded corners.
    const QPoint ground = QPointF(0.2 * g.radius, g.outer.bottom() - 0.2 * g.radius).toPoint();
    // This point lies inside the bottom-left rounded corner, where only the ground shadow paints,
    // so whole has alpha and quick has none.
    EXPECT_GT(whole.pixelColor(ground).alpha(), 0);
    EXPECT_EQ(quick.pixelColor(ground).alpha(), 0);

    // Frames painted meanwhile reuse the quick table.
    EXPECT_EQ(paintSurface(surface, size, Detail::quick), quick);
    // Once the build lands, a quick paint gives exactly the whole image.
    ASSERT_TRUE(test::allWorkLanded());
    EXPECT_GT(changed.count(), 0);
    EXPECT_FALSE(surface.building());
    EXPECT_EQ(paintSurface(surface, size, Detail::quick), whole);
}

TEST(TableSurface, AQuickTablePreparedAheadIsTheOneAQuickPaintMakes) {
    const QSize size(640, 400);
    TableSurface reference(TableConfig::normal());
    // The reference is the quick image from a surface that was not prepared.
    const QImage quick = paintSurface(reference, size, Detail::quick);
    // Prepared for the size painted next, or for a size the table left before its paint.
    for (const QSize prepared : {size, QSize(500, 700)}) {
        SCOPED_TRACE(prepared.width());
        TableSurface surface(TableConfig::normal());
        // Whether prepared at the painted size or at another one, the quick paint at 640x400 must
        // match the reference exactly and leave a build running.
        surface.prepare(QSizeF(prepared), 1.0);
        EXPECT_EQ(paintSurface(surface, size, Detail::quick), quick);
        EXPECT_TRUE(surface.building());
    }
}

TEST(TableSurface, ATableResizedWhileItsWholeOneIsMadeGetsItAtItsNewSize) {
    TableSurface surface(TableConfig::normal());
    QSignalSpy changed(&surface, &TableSurface::changed);
    (void)paintSurface(surface, QSize(640, 400), Detail::quick);
    (void)paintSurface(surface, QSize(500, 700), Detail::quick);
    ASSERT_TRUE(test::allWorkLanded());
    EXPECT_GT(changed.count(), 0);
    EXPECT_FALSE(surface.building());
    // Two quick paints at different sizes: once the work lands, the table matches the whole one at
    // the last size, 500x700.
    EXPECT_EQ(paintSurface(surface, QSize(500, 700), Detail::quick), wholeTable(QSize(500, 700)));
    // A whole paint never waits: it makes what it lacks at once.
    EXPECT_EQ(paintSurface(surface, QSize(300, 300), Detail::whole), wholeTable(QSize(300, 300)));
    // The whole paint at 300x300 built its table in the same call, so no build is left running.
    EXPECT_FALSE(surface.building());
}

}  // namespace
}  // namespace vorlen
