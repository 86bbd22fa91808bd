/*
 * Checks that LayerCache, which draws each new key's look into the bitmap it already holds, leaves
 * nothing of an earlier look behind. Each cached draw is compared with the same fill painted
 * directly.
 */
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "app/ui/table/layer_cache.h"

namespace vorlen {
namespace {

// Draws box in fill through the layer under key onto a new white 200 x 120 image and returns that
// image.
QImage paintedThrough(LayerCache& layer, const QRectF& box, const QString& key, QColor fill) {
    QImage target(200, 120, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    layer.draw(painter, box, 0, key, [&](QPainter& p) { p.fillRect(box, fill); });
    return target;
}

// The layer paints each new look into the bitmap it already has; what an earlier, larger look
// left there must not show through.
TEST(LayerCache, ANewLookPaintedInTheSameBitmapShowsNothingOfTheOldOne) {
    LayerCache layer;
    const QRectF large(10, 10, 150, 90);
    // Starts at half a pixel, so its left edge falls off the pixel grid.
    const QRectF small(20.5, 15, 40, 30);
    ASSERT_EQ(paintedThrough(layer, large, QStringLiteral("large"), Qt::red).pixelColor(100, 60),
              QColor(Qt::red));
    // Shrinks, grows back, then shrinks to a half-transparent blue, which would blend with any
    // stale pixel left beneath it.
    for (const auto& [key, box, colour] :
         {std::tuple{QStringLiteral("small"), small, QColor(Qt::blue)},
          std::tuple{QStringLiteral("large again"), large, QColor(Qt::green)},
          std::tuple{QStringLiteral("small again"), small, QColor(0, 0, 255, 128)}}) {
        SCOPED_TRACE(key.toStdString());
        QImage expected(200, 120, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.fillRect(box, colour);
        }
        // expected holds only the fill on white, so any leftover of the previous look makes the
        // two images differ.
        EXPECT_EQ(paintedThrough(layer, box, key, colour), expected);
    }
}

}  // namespace
}  // namespace vorlen
