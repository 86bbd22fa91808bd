// The first frame of a table on screen comes at once, without the felt's soft shadows and light
// and without the seats, whose names and faces are painted on the text thread; the whole table
// follows when it has been made off the UI thread.
#include <algorithm>
#include <functional>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "app/game/table_timings.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/table/table_canvas.h"
#include "app/ui/table/table_geometry.h"
#include "tests/support/own_pictures.h"
#include "tests/support/run_sync.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

class TableFirstFrameTest : public test::UiTest {
protected:
    static constexpr QPoint kOffset{0, 48};

    TableFirstFrameTest() {
        window.resize(1280, 800);
        table = new TableCanvas(&window);
        table->setGeometry(QRect(kOffset, QSize(1280, 752)));
        in.view.phase = GamePhase::playing;
        in.view.handCounts = {8, 8, 8, 8};
        table->setInputs(in);
    }

    QImage onScreen() { return window.grab().toImage().copy(QRect(kOffset, table->size())); }

    QImage paintedWhole() { return paintedWith(in); }
    // A table with `inputs` painted whole into a picture.
    QImage paintedWith(const TableInputs& inputs) {
        TableCanvas reference;
        reference.resize(table->size());
        reference.setInputs(inputs);
        QImage image(table->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        reference.paintTable(painter);
        return image;
    }

    test::LoadedCardArt art;
    QWidget window;
    TableCanvas* table = nullptr;
    TableInputs in;
};

int distance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

TEST_F(TableFirstFrameTest, TheFirstFrameIsAlreadyTheTableAndItsShadowsFollow) {
    window.show();
    const QImage first = onScreen();  // the first paint, before any event has run
    const QImage whole = paintedWhole();

    const QRectF feltRow = table->tableLayout()[TableRow::felt].rect;
    const auto g = TableGeometry::of(feltRow.size(), TableConfig::normal());
    const auto at = [&](QPointF local) { return (local + feltRow.topLeft()).toPoint(); };
    // Felt, the flag's red band and the rail are painted as the whole table paints them, give or
    // take the soft light over them.
    const QPoint felt = at(g.felt.center() + QPointF(0.35 * g.felt.width(), 0));
    const QPoint band = at(QPointF(g.felt.center().x() + 0.3 * g.felt.width(), g.felt.top() + 6));
    const QPoint rail = at(QPointF(g.outer.right() - 0.5 * g.rail, g.outer.center().y()));
    for (const QPoint p : {felt, band, rail}) {
        EXPECT_LT(distance(first.pixelColor(p), whole.pixelColor(p)), 40) << p.x() << "," << p.y();
    }
    EXPECT_GT(distance(first.pixelColor(felt), first.pixelColor(band)), 80);
    EXPECT_GT(distance(first.pixelColor(felt), first.pixelColor(rail)), 40);
    // The ground shadow shows in the table's rounded corners only once the whole table is made.
    const QPoint corner = at(QPointF(0.2 * g.radius, g.outer.bottom() - 0.2 * g.radius));
    EXPECT_GT(distance(first.pixelColor(corner), whole.pixelColor(corner)), 4);
    ASSERT_TRUE(test::allWorkLanded());
    ASSERT_EQ(onScreen().pixel(corner), whole.pixel(corner));
    // Then rail, inner edge, felt and light are the whole table's, along a row and a column
    // clear of the other pieces.
    const QImage later = onScreen();
    const int row = at(QPointF(0, g.felt.bottom() - 6)).y();
    for (int x = 0; x < later.width(); ++x) {
        ASSERT_EQ(later.pixel(x, row), whole.pixel(x, row)) << x;
    }
    for (int y = 0; y < later.height(); ++y) {
        ASSERT_EQ(later.pixel(felt.x(), y), whole.pixel(felt.x(), y)) << y;
    }
}

// Pixels of a seat's plate text: the ivory of its name.
int ivoryPixels(const QImage& image, const QRect& area) {
    const QColor ivory = VorlenTheme::classicCasino().ivory;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += distance(image.pixelColor(x, y), ivory) < 24;
        }
    }
    return count;
}

TEST_F(TableFirstFrameTest, SeatsComeWholeOnceTheirTextIsMadeAndMatchTheWholeTable) {
    window.show();
    const QImage first = onScreen();
    const QImage whole = paintedWhole().convertToFormat(first.format());
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const SeatParts parts =
            SeatParts::of(table->seatRect(k), table->seatCard(k).seat(), Qt::RightToLeft);
        const QRect plate = parts.plate.toAlignedRect();
        const QRect disc = parts.disc.toAlignedRect();
        // No half-made seat: no letter of its name yet.
        EXPECT_EQ(ivoryPixels(first, plate), 0);
        EXPECT_GT(ivoryPixels(whole, plate), 20);
        // Then its plate and disc on screen are, pixel for pixel, those a whole paint makes.
        ASSERT_TRUE(test::allWorkLanded());
        const QImage now = onScreen();
        EXPECT_EQ(now.copy(plate), whole.copy(plate));
        EXPECT_EQ(now.copy(disc), whole.copy(disc));
    }
}

// The text thread makes each seat's first resting bitmap with its parts: the frame that first
// shows the seats blits them, it neither faults in a new bitmap nor blurs a ring's glow.
TEST_F(TableFirstFrameTest, TheFirstFrameWithTheSeatsMakesNothingForThem) {
    window.show();
    (void)onScreen();
    const auto glows = art.pictures.shadows.size();
    QImage whole;
    {
        // Painted through caches of its own, which keep what it blurs.
        const test::LoadedCardArt apart;
        whole = paintedWhole().convertToFormat(onScreen().format());
    }
    for (int k = 0; k < 4; ++k) {
        const QRect disc =
            SeatParts::of(table->seatRect(k), table->seatCard(k).seat(), Qt::RightToLeft)
                .disc.toAlignedRect();
        ASSERT_TRUE(test::allWorkLanded());
        ASSERT_EQ(onScreen().copy(disc), whole.copy(disc));
    }
    EXPECT_EQ(art.pictures.shadows.size(), glows);
}

TEST_F(TableFirstFrameTest, ASeatMovedByANewLayoutIsPaintedAtOnce) {
    window.show();
    (void)onScreen();
    ASSERT_TRUE(test::allWorkLanded());
    table->setGeometry(QRect(kOffset, QSize(1100, 700)));
    const QImage moved = onScreen();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const SeatParts parts =
            SeatParts::of(table->seatRect(k), table->seatCard(k).seat(), Qt::RightToLeft);
        EXPECT_GT(ivoryPixels(moved, parts.plate.toAlignedRect()), 20);
    }
}

TEST_F(TableFirstFrameTest, PiecesThatLoadFontsOrShadowsArriveWholeAndChangeAtOnceAfter) {
    window.show();
    const QImage first = onScreen();
    const QImage whole = paintedWhole().convertToFormat(first.format());
    const auto& layout = table->tableLayout();
    const auto boxOf = [&](TableRow row) {
        const Placement& place = layout[row];
        return (place.rect.isEmpty() ? place.area : place.rect).toAlignedRect();
    };
    const std::vector<TableRow> rows{TableRow::plaque, TableRow::trickWell, TableRow::turnClock,
                                     TableRow::leaveButton};
    for (const TableRow row : rows) {
        SCOPED_TRACE(int(row));
        ASSERT_TRUE(layout[row].shown);
        // Not in the first frame, and nothing half made in its place.
        EXPECT_NE(first.copy(boxOf(row)), whole.copy(boxOf(row)));
    }
    // From the text thread they come, pixel for pixel, as a whole paint makes them.
    ASSERT_TRUE(test::allWorkLanded());
    const QImage landed = onScreen();
    for (const TableRow row : rows) {
        ASSERT_EQ(landed.copy(boxOf(row)), whole.copy(boxOf(row))) << int(row);
    }

    // Once there, a piece that changes is painted in the very next frame: the clock turns to
    // the next player.
    in.view.turn = 1;
    table->setInputs(in);
    const QImage turned = onScreen();
    const QImage turnedWhole = paintedWhole().convertToFormat(first.format());
    const QRect turnClock = boxOf(TableRow::turnClock);
    ASSERT_NE(turnedWhole.copy(turnClock), whole.copy(turnClock));
    EXPECT_EQ(turned.copy(turnClock), turnedWhole.copy(turnClock));
}

// The bid bar and the result panel are full of text, and the panel is large: on screen each
// comes from the text thread, whole, and the table shows as it was until then (no scrim without
// its panel); once made, a bar that changes is painted in the very next frame.
TEST_F(TableFirstFrameTest, TheBidBarAndTheResultPanelComeWholeFromTheTextThread) {
    window.show();
    const QImage::Format format = onScreen().format();
    const auto whole = [&](const TableInputs& inputs) {
        return paintedWith(inputs).convertToFormat(format);
    };
    // The table as a whole paint makes it, its felt and seats made.
    ASSERT_TRUE(test::allWorkLanded());
    ASSERT_EQ(onScreen(), whole(in));
    const auto bidding = [](TableInputs& inputs) {
        inputs.view.phase = GamePhase::bidding;
        inputs.bidBar = BidBarView{{BidOption{*bidActionFromCode("P"), true},
                                    BidOption{*bidActionFromCode("BT"), true},
                                    BidOption{*bidActionFromCode("BN"), false}}};
        inputs.allowed.bid = true;
    };
    const auto result = [](TableInputs& inputs) {
        inputs.view.phase = GamePhase::done;
        inputs.bidBar.reset();
        inputs.result = RoundResult{82, 80, 16, "ok", 82, 80, false, std::nullopt};
    };
    struct Case {
        const char* name;
        std::function<void(TableInputs&)> change;
        // What the table shows until the piece has come: the same inputs without it.
        std::function<void(TableInputs&)> without;
    };
    for (const Case& c : {Case{"bid bar", bidding, [](TableInputs& i) { i.allowed.bid = false; }},
                          Case{"result", result, [](TableInputs& i) { i.result.reset(); }}}) {
        SCOPED_TRACE(c.name);
        c.change(in);
        table->setInputs(in);
        const QImage first = onScreen();
        TableInputs without = in;
        c.without(without);
        const QImage withIt = whole(in);
        ASSERT_NE(withIt, whole(without));
        EXPECT_EQ(first, whole(without));
        ASSERT_TRUE(test::allWorkLanded());
        EXPECT_EQ(onScreen(), withIt);
    }

    // The bar of the next turn to bid comes again from the text thread; once made, a bar that
    // changes (an option another bid allows) is painted in the very next frame.
    in.result.reset();
    bidding(in);
    table->setInputs(in);
    (void)onScreen();  // the frame that asks for the bar
    ASSERT_TRUE(test::allWorkLanded());
    ASSERT_EQ(onScreen(), whole(in));
    in.bidBar->options[2].enabled = true;
    table->setInputs(in);
    EXPECT_EQ(onScreen(), whole(in));
}

// A table whose card pictures are still being made: it shows at once without the deal, and the
// deal then runs whole from its first painted frame.
class TableDealStartTest : public test::UiTest {
protected:
    static constexpr QPoint kOffset{0, 48};
    static constexpr int kDealer = 3;

    TableDealStartTest() {
        window.resize(1280, 800);
        table = new TableCanvas(&window);
        table->setGeometry(QRect(kOffset, QSize(1280, 752)));
        TableInputs in;
        in.view.phase = GamePhase::dealing;
        in.view.dealerSeat = kDealer;
        in.onDealShown = [this] { ++dealsShown; };
        table->setInputs(in);
    }

    QImage onScreen() { return window.grab().toImage().copy(QRect(kOffset, table->size())); }

    // Where the first card of the deal is at `atMs`.
    QPoint firstCard(qint64 atMs) const {
        const auto& layout = table->tableLayout();
        const auto flights = table->dealingLayer()->flights(kDealer, atMs);
        const double width = layout.opponentCardWidth;
        return alignRect(layout[TableRow::dealing].rect, QSizeF(width, 1.4 * width),
                         flights.front().at)
            .center()
            .toPoint();
    }

    test::OwnPictures own;  // nothing made yet
    QWidget window;
    TableCanvas* table = nullptr;
    int dealsShown = 0;
};

TEST_F(TableDealStartTest, TheDealWaitsForTheCardPicturesAndThenRunsWhole) {
    auto preload = preloadCardArt(own.pictures.art);
    ASSERT_TRUE(own.pictures.art.loading());
    window.show();
    clock.advance(5000);  // however long the pictures take
    EXPECT_EQ(dealsShown, 0);

    test::runSync(std::move(preload));
    settle();
    ASSERT_FALSE(own.pictures.art.loading());
    EXPECT_EQ(dealsShown, 1);
    // The seats' names and faces come from the text thread meanwhile.
    ASSERT_TRUE(test::allWorkLanded());
    const QImage held = onScreen();
    // The deal's clock started at the frame after the pictures came: its first card is on its
    // way there a third into the deal, where the table showed none as the deal began.
    const qint64 start = clock.nowMs();
    advance(TableTimings::kOpeningDealMs / 3);
    const QPoint card = firstCard(clock.nowMs());
    EXPECT_GT(distance(onScreen().pixelColor(card), held.pixelColor(card)), 40)
        << card.x() << "," << card.y();

    advance(start + TableTimings::kOpeningDealMs - 1 - clock.nowMs());
    EXPECT_TRUE(table->dealingLayer()->animating(clock.nowMs()));
    advance(1);
    EXPECT_FALSE(table->dealingLayer()->animating(clock.nowMs()));
    EXPECT_LT(distance(onScreen().pixelColor(card), held.pixelColor(card)), 40);
    EXPECT_EQ(dealsShown, 1);
}

}  // namespace
}  // namespace vorlen
