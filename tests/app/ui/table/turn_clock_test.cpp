#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "app/ui/table/table_animations.h"

namespace vorlen {
namespace {

// The arc and pointer are a layer of their own, made again at each turn within handBounds():
// whatever they paint outside it would be cut off.
TEST(TurnClock, TheHandPaintsNothingOutsideItsBounds) {
    const QRectF box(40.3, 35.6, 181.5, 181.5);
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        QImage image(260, 260, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            TurnClock::paintHand(p, box, seat, QColor(0xD4, 0xAF, 0x37));
        }
        const QRect bounds = TurnClock::handBounds(box, seat).toAlignedRect();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0) continue;
                ++painted;
                EXPECT_TRUE(bounds.contains(x, y)) << x << "," << y;
            }
        }
        EXPECT_GT(painted, 200);
        // Far smaller than the ring it turns on.
        EXPECT_LT(bounds.width() * bounds.height(), box.width() * box.height() / 3);
    }
}

}  // namespace
}  // namespace vorlen
