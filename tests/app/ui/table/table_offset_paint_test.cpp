// The table painted inside a wider window, at an offset, as on every desktop window: the moving
// cards must land where they land on the table painted alone.
#include <QImage>
#include <QTest>
#include <QWidget>

#include <array>

#include "app/ui/cards/card_art.h"
#include "app/ui/table/bid_bubbles_piece.h"
#include "app/ui/table/table_canvas.h"
#include "app/ui/table/trick_piece.h"
#include "tests/support/own_pictures.h"
#include "tests/support/run_sync.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

class TableOffsetPaintTest : public test::UiTest {
protected:
    static constexpr QPoint kOffset{320, 0};

    TableOffsetPaintTest() {
        window.resize(1280, 800);
        table = new TableCanvas(&window);
        table->setGeometry(QRect(kOffset, QSize(640, 800)));
        window.show();
        settle();
    }

    // Pixels of `rect` (table coordinates) that differ between the table painted inside the
    // window and the table painted alone.
    int differingPixels(const QRectF& rect) {
        const QImage inWindow = window.grab().toImage().copy(QRect(kOffset, table->size()));
        const QImage alone = table->grab().toImage();
        int differing = 0;
        const QRect area = rect.toAlignedRect() & QRect(QPoint(0, 0), table->size());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                differing += inWindow.pixel(x, y) != alone.pixel(x, y);
            }
        }
        return differing;
    }

    QRectF cardBox(QPointF centre, double width) const {
        return {centre - QPointF(width / 2, 0.7 * width), QSizeF(width, 1.4 * width)};
    }

    test::LoadedCardArt art;
    QWidget window;
    TableCanvas* table = nullptr;
};

TEST_F(TableOffsetPaintTest, CardsInFlightOnTheTrickAndLiftedLandWhereTheLayoutSays) {
    TableInputs in;
    in.view.phase = GamePhase::dealing;
    table->setInputs(in);
    advance(300);  // the first cards are in the air
    const auto flights = table->dealingLayer()->flights(0, clock.nowMs());
    ASSERT_FALSE(flights.empty());
    const QRectF all(QPointF(0, 0), table->size());
    const double d = table->tableLayout().opponentCardWidth;
    const QPointF flying = alignRect(all, QSizeF(d, 1.4 * d), flights[0].at).center();
    EXPECT_EQ(differingPixels(cardBox(flying, d)), 0);

    in.view.phase = GamePhase::playing;
    in.view.handCounts = {2, 2, 2, 2};
    for (auto code : {"H7", "SA"}) in.view.myHand.push_back(*cardFromCode(code));
    in.view.trick = {{*cardFromCode("CA"), 1}};
    table->setInputs(in);
    table->grab();  // the trick card's first frame, outside the table
    advance(1000);  // the hand has entered, the trick card rests
    ASSERT_TRUE(table->piece<TrickPiece>().layer().cards()[0].settled);
    const auto& layout = table->tableLayout();
    const QRectF square = layout[TableRow::trick].rect;
    const QPointF place = TrickLayer::restingPlace(1);
    const QPointF resting = alignPoint(square, Alignment{place.x(), place.y()});
    EXPECT_EQ(differingPixels(cardBox(resting, layout.trickCardWidth)), 0);

    // Lifting a card under the mouse draws the hand directly, frame by frame.
    const auto point = table->handCardPoint(*cardFromCode("H7"));
    ASSERT_TRUE(point);
    QTest::mouseMove(table, point->toPoint());
    advance(90);
    ASSERT_TRUE(table->handFan().animating());
    EXPECT_EQ(differingPixels(layout[TableRow::handFan].rect), 0);
}

// A bid bubble at rest is a copy of its picture at whole pixels: it covers its box, in the
// window as alone, and nothing beyond its shadow.
TEST_F(TableOffsetPaintTest, BidBubblesAtRestLandWhereTheLayoutSays) {
    TableInputs in;
    in.view.phase = GamePhase::bidding;
    const std::array<const char*, 3> codes{"P", "BH", "BA"};
    for (size_t k = 1; k < 4; ++k) in.view.seatBids[k] = SeatBid{*bidActionFromCode(codes[k - 1])};
    table->setInputs(in);
    advance(2000);
    // The seats' plates are painted on the text thread and the felt's soft layers on the work
    // pool: shown once handed over.
    const auto shown = [&] {
        (void)table->grab();
        EXPECT_TRUE(test::allWorkLanded());
        return table->grab().toImage();
    };
    const QImage with = shown();
    QRegion shadows;
    std::array<QRectF, 4> boxes;
    for (size_t k = 1; k < 4; ++k) {
        const BidBubble* bubble = table->piece<BidBubblesPiece>().bubble(int(k));
        ASSERT_NE(bubble, nullptr);
        boxes[k] = table->tableLayout().bidBubbles[k].place(bubble->size());
        EXPECT_EQ(differingPixels(boxes[k].adjusted(-28, -28, 28, 28)), 0) << codes[k - 1];
        shadows |= boxes[k].adjusted(-28, -28, 28, 28).toAlignedRect();
    }
    in.view.seatBids = {};
    table->setInputs(in);
    advance(2000);
    const QImage without = shown();
    for (size_t k = 1; k < 4; ++k) {
        const double inset = BidBubble::kPadding + 2;
        const QRect inner = boxes[k].adjusted(inset, inset, -inset, -inset).toAlignedRect();
        int covered = 0;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x) {
                covered += with.pixel(x, y) != without.pixel(x, y);
            }
        }
        EXPECT_GT(covered, inner.width() * inner.height() * 3 / 4) << codes[k - 1];
    }
    QRect stray;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (!shadows.contains(QPoint(x, y)) && with.pixel(x, y) != without.pixel(x, y))
                stray |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_TRUE(stray.isEmpty()) << "changed beyond the bubbles: " << stray.x() << "," << stray.y()
                                 << " " << stray.width() << "x" << stray.height();
}

}  // namespace
}  // namespace vorlen
