#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "app/ui/table/table_surface.h"

namespace vorlen {
namespace {

// Keeps every load request so a test can answer them in any order.
struct FakeLoader {
    struct Request {
        QString path;
        std::function<void(QImage)> done;
    };
    std::vector<Request> requests;

    TableSurface::ImageLoader loader() {
        return [this](const QString& path, QObject*, std::function<void(QImage)> done) {
            requests.push_back({path, std::move(done)});
        };
    }
};

QImage pictureOf(QColor colour) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(TableSurface, OnlyTheLatestPictureIsAppliedAndFailuresKeepTheFelt) {
    FakeLoader fake;
    TableSurface surface(TableConfig::vip(), fake.loader());
    ASSERT_EQ(fake.requests.size(), 1u);
    EXPECT_EQ(fake.requests[0].path, QStringLiteral("assets/VIP/room_game_table.jpg"));

    TableConfig other = TableConfig::vip();
    other.feltImage = QStringLiteral("assets/other.jpg");
    surface.setConfig(other);
    ASSERT_EQ(fake.requests.size(), 2u);
    fake.requests[0].done(pictureOf(Qt::red));  // stale: the path changed since
    EXPECT_TRUE(surface.image().isNull());
    fake.requests[1].done(pictureOf(Qt::blue));
    EXPECT_EQ(surface.image().pixelColor(0, 0), QColor(Qt::blue));
    fake.requests[1].done(QImage());  // a failure never clears a picture
    EXPECT_EQ(surface.image().pixelColor(0, 0), QColor(Qt::blue));

    // Only the emblem changes: no new request.
    surface.setConfig(other.withEmblemOpacity(0.34));
    EXPECT_EQ(fake.requests.size(), 2u);
}

TEST(TableSurface, SwitchingToTheNormalLookClearsThePictureAndBackLoadsItAgain) {
    FakeLoader fake;
    TableSurface surface(TableConfig::vip(), fake.loader());
    fake.requests[0].done(pictureOf(Qt::blue));
    QSignalSpy changed(&surface, &TableSurface::changed);
    surface.setConfig(TableConfig::normal());
    EXPECT_TRUE(surface.image().isNull());
    EXPECT_GE(changed.count(), 1);
    surface.setConfig(TableConfig::vip());
    ASSERT_EQ(fake.requests.size(), 2u);
    fake.requests[1].done(pictureOf(Qt::green));
    EXPECT_EQ(surface.image().pixelColor(0, 0), QColor(Qt::green));
}

TEST(TableSurface, DecodesTheRealPictureOffTheUiThreadAndDropsItForAGoneSurface) {
    auto* gone = new TableSurface(TableConfig::vip());
    delete gone;  // its answer must find nobody to call
    TableSurface surface(TableConfig::vip());
    QSignalSpy changed(&surface, &TableSurface::changed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !surface.image().isNull(); }, 10000));
    EXPECT_EQ(surface.image().size(), QSize(1440, 1800));
    EXPECT_EQ(changed.count(), 1);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace vorlen
