#include "app/ui/table/seat_card.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/table/table_layout.h"

namespace vorlen {
namespace {

// A seat's ring moves for 200 ms each time its turn comes or goes: its frames must blit kept
// pictures rather than draw antialiased shapes, and still never let what is under the disc show.
TEST(SeatCardRing, AMovingRingIsDrawnFromThePicturesOfItsEndsOverAWholeDisc) {
    const auto& theme = VorlenTheme::classicCasino();
    const AppLocalizationsFr fr;
    PictureCaches caches;
    const PictureCaches::Use use(&caches);
    PlayerSeatRound seat;
    seat.name = QStringLiteral("Sidi");
    seat.size = 60;
    SeatCard card;
    card.update(seat, {}, theme, 0);
    const QRectF box(40, 30.5, 2 * seat.size, SeatBox::plateHeight(seat.size) + 1.1 * seat.size);
    const QRectF disc = SeatParts::of(box, seat, Qt::LeftToRight).disc;
    // On the disc's middle row: its leftmost pixel lies in the ring at either end, the one two
    // pixels in between the ring and the avatar.
    const QPoint ringPixel(int(disc.left()), int(disc.center().y()));
    const QPoint discPixel = ringPixel + QPoint(2, 0);
    const auto frameAt = [&](qint64 nowMs) {
        QImage frame(240, 200, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        card.paint(painter, box, theme, fr, QImage(), 1, nowMs);
        return frame;
    };
    const QColor from = frameAt(0).pixelColor(ringPixel);
    seat.isTurn = true;
    card.update(seat, {}, theme, 1000);

    frameAt(1010);
    const int pieces = caches.pieces.size();
    const qsizetype bytes = caches.bytes();
    EXPECT_GE(pieces, 2);  // the disc at both ends of the movement
    QImage halfway;
    for (qint64 t = 1020; t < 1200; t += 10) {
        const QImage frame = frameAt(t);
        if (t == 1100) halfway = frame;
    }
    EXPECT_EQ(caches.pieces.size(), pieces);
    EXPECT_EQ(caches.bytes(), bytes);

    ASSERT_TRUE(card.animating(1100));
    const QColor to = frameAt(1200).pixelColor(ringPixel);
    const QColor mid = halfway.pixelColor(ringPixel);
    for (const auto& [channel, a, b] : {std::tuple{mid.alpha(), from.alpha(), to.alpha()},
                                        std::tuple{mid.red(), from.red(), to.red()},
                                        std::tuple{mid.green(), from.green(), to.green()},
                                        std::tuple{mid.blue(), from.blue(), to.blue()}}) {
        EXPECT_GE(channel, std::min(a, b) - 1);
        EXPECT_LE(channel, std::max(a, b) + 1);
    }
    EXPECT_NE(mid, from);
    EXPECT_NE(mid, to);
    EXPECT_EQ(halfway.pixelColor(discPixel).alpha(), 255);
}

}  // namespace
}  // namespace vorlen
