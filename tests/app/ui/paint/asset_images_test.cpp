#include <gtest/gtest.h>

#include <QFile>

#include "app/ui/paint/asset_images.h"

namespace vorlen {
namespace {

int imagePluginsMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return -1;
    return int(maps.readAll().count("/imageformats/"));
}

// Left to guess a file's format, Qt loads every image plugin (and the libraries behind them) to
// ask each; an asset names its format by its suffix, and a PNG needs no plugin at all.
TEST(AssetImages, APngAssetIsReadWithoutLoadingImagePlugins) {
    const int before = imagePluginsMapped();
    if (before < 0) GTEST_SKIP() << "no /proc/self/maps here";
    const QImage icon = AssetImages::read(QStringLiteral("icon/icon.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(imagePluginsMapped(), before);
    EXPECT_TRUE(AssetImages::read(QStringLiteral("assets/VIP/no_such.png")).isNull());
}

// The splash's icon is decoded while Qt starts; the splash takes that picture, once.
TEST(AssetImages, APictureReadAheadIsTheOneReadAndIsTakenOnce) {
    const QString icon = QStringLiteral("icon/icon.png");
    const QImage decoded = AssetImages::read(icon);
    ASSERT_FALSE(decoded.isNull());
    AssetImages::readAhead(icon);
    const QImage early = AssetImages::read(icon);
    EXPECT_EQ(early, decoded);
    EXPECT_NE(early.constBits(), decoded.constBits());
    // Taken: the next read decodes the file again.
    const QImage later = AssetImages::read(icon);
    EXPECT_EQ(later, decoded);
    EXPECT_NE(later.constBits(), early.constBits());
    AssetImages::readAhead(QStringLiteral("assets/VIP/no_such.png"));
    EXPECT_TRUE(AssetImages::read(QStringLiteral("assets/VIP/no_such.png")).isNull());
}

}  // namespace
}  // namespace vorlen
