// Animation frames repaint only where something moves. A frame painted over the previous one,
// inside the area it asked for, must show exactly what a paint of the whole table shows.
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "app/game/gift_visuals.h"
#include "app/theme/vorlen_theme.h"

#include "app/ui/cards/card_art.h"
#include "app/ui/table/bid_bubbles_piece.h"
#include "app/ui/table/table_canvas.h"
#include "tests/support/own_pictures.h"
#include "tests/support/run_sync.h"
#include "tests/support/stale_pixels.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

class TableFrameAreaTest : public test::UiTest {
protected:
    TableFrameAreaTest() {
        table.resize(1100, 760);
        table.show();
        settle();
    }

    QImage paintWhole() {
        QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        table.paintTable(painter);
        return image;
    }

    // Plays `frames` frames, each painted over the last inside the area it asked for, and
    // counts the frames that differ from a whole paint, and those that repainted everything.
    struct Run {
        int wrong = 0;
        int whole = 0;
        int partial = 0;
    };
    Run play(int frames) {
        QImage screen = paintWhole();
        Run run;
        for (int i = 0; i < frames && table.ticking(); ++i) {
            clock.advance(TableCanvas::kFrameMs);
            const QRegion area = table.lastFrameArea();
            {
                QPainter painter(&screen);
                painter.setClipRegion(area);
                table.paintTable(painter);
            }
            (area == QRegion(table.rect()) ? run.whole : run.partial)++;
            const QImage expected = paintWhole();
            run.wrong += screen != expected && !test::staleArea(screen, expected).isEmpty();
        }
        return run;
    }

    test::LoadedCardArt art;
    TableCanvas table;
};

TableInputs playing() {
    TableInputs in;
    for (auto code : {"H7", "H8", "HJ", "SA"}) in.view.myHand.push_back(*cardFromCode(code));
    in.view.handCounts = {4, 4, 4, 4};
    in.view.phase = GamePhase::playing;
    in.view.turn = 1;
    return in;
}

TEST_F(TableFrameAreaTest, DealTrickTurnBarHandAndFreezeFramesMatchWholePaints) {
    struct Case {
        const char* name;
        std::function<void(TableInputs&)> change;
        // Where the table rested before the change: a playing table unless said.
        std::function<void(TableInputs&)> before = [](TableInputs&) {};
        // Frames that repaint everything: the first.
        int wholeFrames = 1;
    };
    const Case cases[] = {
        {"opening deal",
         [](TableInputs& in) {
             in.view.phase = GamePhase::dealing;
             in.view.myHand.clear();
         }},
        {"rest of the deal",
         [](TableInputs& in) {
             in.view.phase = GamePhase::dealing;
             in.view.dealingRest = true;
             in.view.dealerSeat = 2;
         }},
        {"cards played to the trick",
         [](TableInputs& in) {
             in.view.trick = {{*cardFromCode("CA"), 1}, {*cardFromCode("C7"), 2}};
         }},
        {"trick collected by its winner",
         [](TableInputs& in) {
             in.view.trick = {{*cardFromCode("CA"), 1}, {*cardFromCode("C7"), 2}};
             in.view.trickWinner = 3;
         }},
        {
            "turn bar and cue",
            [](TableInputs& in) {
                in.view.turn = 0;
                in.view.yourTurn = true;
                in.view.turnToken = 7;
            },
        },
        // The fan is off the table while cards are dealt; its cards come in, turning as they
        // spread, once the deal is done.
        {"the hand comes in after the deal",
         [](TableInputs& in) {
             for (auto code : {"C9", "CK", "T8", "S7"})
                 in.view.myHand.push_back(*cardFromCode(code));
         },
         [](TableInputs& in) { in.view.phase = GamePhase::dealing; }},
        {"a seat claims the fouja", [](TableInputs& in) { in.view.foujaClaimBy = 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableInputs resting = playing();
        c.before(resting);
        table.setInputs(resting);
        settle();       // a deal's clock starts at its first painted frame
        advance(2000);  // everything at rest
        ASSERT_FALSE(table.ticking());
        TableInputs in = playing();
        c.change(in);
        if (in.view.trickWinner) {
            // The cards are on the table before their winner takes them.
            TableInputs before = in;
            before.view.trickWinner.reset();
            table.setInputs(before);
            advance(2000);
        }
        table.setInputs(in);
        const Run run = play(90);
        EXPECT_EQ(run.wrong, 0);
        // Otherwise only what moves is repainted.
        EXPECT_LE(run.whole, c.wholeFrames);
        EXPECT_GT(run.partial, 10);
    }
}

// The emblem fades over 700 ms when play starts: one paint per frame of the table's ticker,
// never a paint asking for the next one.
TEST_F(TableFrameAreaTest, TheEmblemFadePaintsOncePerFrame) {
    TableInputs in = playing();
    in.view.phase = GamePhase::bidding;
    table.setInputs(in);
    advance(2000);
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    table.installEventFilter(&counter);
    table.setInputs(playing());
    int frames = 0;
    for (; frames < 60 && table.ticking(); ++frames) advance(TableCanvas::kFrameMs);
    EXPECT_GT(frames, 30);
    EXPECT_LE(counter.paints, frames + 1);
    table.removeEventFilter(&counter);
}

// A new turn moves the clock's small hand; the ring stays as it is and is not repainted.
TEST_F(TableFrameAreaTest, ANewTurnRepaintsTheClocksHandAlone) {
    table.setInputs(playing());
    advance(2000);
    const QRect dial = table.tableLayout()[TableRow::turnClock].rect.toAlignedRect();
    const auto pixels = [](const QRegion& region) {
        qint64 sum = 0;
        for (const QRect& r : region) sum += qint64(r.width()) * r.height();
        return sum;
    };
    for (const int turn : {2, 3, 1}) {
        SCOPED_TRACE(turn);
        TableInputs in = playing();
        in.view.turn = turn;
        table.setInputs(in);
        const qint64 repainted = pixels(table.lastRebuildArea().intersected(dial));
        EXPECT_GT(repainted, 0);
        EXPECT_LT(repainted, pixels(dial) / 3);
        advance(2000);
    }
}

// A change while frames run (here the turn bar drains) is painted at once, as a frame of its
// own, without waiting for the next frame's tick.
TEST_F(TableFrameAreaTest, AChangeWhileFramesRunIsPaintedAtOnce) {
    TableInputs in = playing();
    in.view.turn = 0;
    in.view.yourTurn = true;
    in.view.turnToken = 7;
    in.view.turnDuration = std::chrono::seconds(15);
    table.setInputs(in);
    advance(2000);
    ASSERT_TRUE(table.ticking());
    struct PaintRegions : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted |= static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } paints;
    table.installEventFilter(&paints);
    in.view.myHand.pop_back();
    in.view.trick = {{*cardFromCode("SA"), 0}};
    in.view.turn = 1;
    in.view.yourTurn = false;
    table.setInputs(in);
    settle();  // no time passes
    table.removeEventFilter(&paints);
    ASSERT_FALSE(table.lastRebuildArea().isEmpty());
    EXPECT_TRUE(table.lastRebuildArea().subtracted(paints.painted).isEmpty());
}

// A bid bubble popping in repaints where it enters; the bubbles already at rest by the other
// seats are left as they are shown.
TEST_F(TableFrameAreaTest, ABidBubbleEntersWithoutRepaintingTheOnesAtRest) {
    TableInputs in = playing();
    in.view.phase = GamePhase::bidding;
    in.view.seatBids[1] = SeatBid{*bidActionFromCode("P")};
    in.view.seatBids[2] = SeatBid{*bidActionFromCode("BH")};
    table.setInputs(in);
    advance(2000);
    ASSERT_FALSE(table.ticking());
    QRegion resting;
    for (size_t k : {1, 2}) {
        const BidBubble* bubble = table.piece<BidBubblesPiece>().bubble(int(k));
        resting |= table.tableLayout().bidBubbles[k].place(bubble->size()).toAlignedRect();
    }
    in.view.seatBids[3] = SeatBid{*bidActionFromCode("BA")};
    table.setInputs(in);
    QImage screen = paintWhole();
    int frames = 0;
    for (; frames < 30 && table.ticking(); ++frames) {
        clock.advance(TableCanvas::kFrameMs);
        const QRegion area = table.lastFrameArea();
        EXPECT_FALSE(area.intersects(resting)) << frames;
        {
            QPainter painter(&screen);
            painter.setClipRegion(area);
            table.paintTable(painter);
        }
        EXPECT_EQ(screen, paintWhole()) << frames;
    }
    EXPECT_GE(frames, 8);
}

GiftFlight giftFlight(const QString& id, std::optional<int> from, int to) {
    GiftFlight flight;
    flight.id = 1;
    flight.fromSeat = from;
    flight.toSeat = to;
    flight.fromName = QStringLiteral("Aïcha Mint-Tea of the Dunes");
    flight.toName = QStringLiteral("بوبكر");
    flight.visuals = giftVisualsFor(id);
    return flight;
}

// What a flight's frames repaint must hold everything the flight paints, or trails stay behind.
TEST(GiftFlightBoundsTest, HoldEveryPaintedPixelOfTheFlight) {
    struct Case {
        const char* gift;
        std::optional<int> from;
        int to;
    };
    // A leaning emoji, a spinning one with the shock ring, a picture, a gift from the stands and
    // seats at the sides whose chips are pushed in from the edges.
    const Case cases[] = {
        {"tea", 0, 2}, {"crown", 2, 0}, {"vip_box", 1, 3}, {"rose", std::nullopt, 1}, {"car", 3, 1},
    };
    const QRectF area(30, 20, 700, 520);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gift);
        GiftFlightLayer layer;
        const GiftFlight flight = giftFlight(QString::fromLatin1(c.gift), c.from, c.to);
        layer.setFlight(flight, 0);
        const qint64 total = flight.total().count();
        for (qint64 at = 0; at < total; at += 40) {
            QImage image(760, 560, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                layer.paint(painter, area, VorlenTheme::classicCasino(), at);
            }
            const QRect bounds = layer.bounds(area, at).toAlignedRect();
            int outside = 0;
            for (int y = 0; y < image.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    outside += qAlpha(row[x]) != 0 && !bounds.contains(x, y);
                }
            }
            EXPECT_EQ(outside, 0) << "at " << at << " ms";
        }
        EXPECT_TRUE(layer.bounds(area, total).isEmpty());
    }
}

// The table at an offset in a desktop window, repainted by the window system only where the
// frames ask: after every frame, what the window shows of the table is what a paint of the
// whole table shows, while the hand enters, lifts and drags a card, a card leaves it, a seat's
// ring moves to the next player and a gift flies over the table.
class TableInWindowFrameTest : public test::UiTest {
protected:
    static constexpr QPoint kOffset{37, 23};

    TableInWindowFrameTest() {
        window.resize(1280, 800);
        table = new TableCanvas(&window);
        table->setGeometry(QRect(kOffset, QSize(1160, 740)));
        table->installEventFilter(&paints);
        window.show();
        settle();
    }

    struct PaintLog : QObject {
        int whole = 0;
        int partial = 0;
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                const auto* paint = static_cast<QPaintEvent*>(event);
                const QRect all = static_cast<QWidget*>(object)->rect();
                (paint->region() == QRegion(all) ? whole : partial)++;
            }
            return false;
        }
    };

    // The table as the window shows it: its backing store, not a fresh paint.
    QImage shown() {
        const QImage store = window.screen()->grabWindow(window.winId()).toImage();
        return store.copy(QRect(kOffset, table->size())).convertToFormat(QImage::Format_RGB32);
    }

    // Painted in the backing store's format, so that translucent pieces blend alike.
    QImage paintWhole() {
        QImage image(table->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        table->paintTable(painter);
        return image;
    }

    // Whether the window shows what a whole paint shows.
    bool showsWholePaint() {
        const QImage screen = shown();
        const QImage expected = paintWhole();
        return screen == expected || test::staleArea(screen, expected).isEmpty();
    }

    // The window system paints a little after a widget asks, on its own clock.
    void waitForPaint(const std::function<void()>& ask) {
        ask();
        EXPECT_TRUE(test::allWorkLanded());
    }

    // Runs the frames until the table rests and counts those that show something else than a
    // whole paint.
    int wrongFrames(int most = 400) {
        int wrong = 0;
        for (int i = 0; i < most && table->ticking(); ++i) {
            waitForPaint([this] { advance(TableCanvas::kFrameMs); });
            wrong += !showsWholePaint();
        }
        EXPECT_FALSE(table->ticking());
        return wrong;
    }

    void rest(const TableInputs& in) {
        table->setInputs(in);
        advance(3000);
        ASSERT_FALSE(table->ticking());
        // The first paint on screen is the quick felt; its soft layers arrive from a worker.
        ASSERT_TRUE(test::allWorkLanded());
        ASSERT_TRUE(showsWholePaint());
        paints.whole = paints.partial = 0;
    }

    test::LoadedCardArt art;
    QWidget window;
    TableCanvas* table = nullptr;
    PaintLog paints;
};

TEST_F(TableInWindowFrameTest, HandSeatAndGiftFramesRepaintOnlyWhatMoves) {
    struct Case {
        const char* name;
        std::function<void(TableInputs&)> before;
        std::function<void(TableInputs&)> change;
    };
    const Case cases[] = {
        {"a card leaves the hand for the trick", [](TableInputs&) {},
         [](TableInputs& in) {
             in.view.myHand.pop_back();
             in.view.trick = {{*cardFromCode("SA"), 0}};
             in.view.turn = 1;
         }},
        {"the turn ring moves on", [](TableInputs&) {}, [](TableInputs& in) { in.view.turn = 2; }},
        {"a gift flies from the partner to the user", [](TableInputs&) {},
         [](TableInputs& in) { in.giftFlight = giftFlight(QStringLiteral("crown"), 2, 0); }},
        {"a gift from the stands", [](TableInputs&) {},
         [](TableInputs& in) {
             in.giftFlight = giftFlight(QStringLiteral("vip_flower"), std::nullopt, 3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableInputs in = playing();
        c.before(in);
        rest(in);
        in = playing();
        c.change(in);
        table->setInputs(in);
        EXPECT_EQ(wrongFrames(), 0);
        // The rebuild repaints only what it changed, the frames after it only what moves.
        EXPECT_EQ(paints.whole, 0);
        EXPECT_GT(paints.partial, 8);
    }
}

TEST_F(TableInWindowFrameTest, HoverAndDragRepaintOnlyTheHand) {
    rest(playing());
    const auto h7 = table->handCardPoint(*cardFromCode("H7"));
    const auto sa = table->handCardPoint(*cardFromCode("SA"));
    ASSERT_TRUE(h7 && sa);
    QTest::mouseMove(table, h7->toPoint());
    EXPECT_EQ(wrongFrames(), 0);
    QTest::mouseMove(table, sa->toPoint());  // one card goes down as the other comes up
    EXPECT_EQ(wrongFrames(), 0);
    // Dragged a long way up without being played (it is not the user's turn), then let go.
    QTest::mousePress(table, Qt::LeftButton, {}, sa->toPoint());
    for (int step = 1; step <= 4; ++step) {
        waitForPaint(
            [&] { QTest::mouseMove(table, (*sa - QPointF(15 * step, 70 * step)).toPoint()); });
        EXPECT_TRUE(showsWholePaint()) << "drag step " << step;
    }
    waitForPaint([&] {
        QTest::mouseRelease(table, Qt::LeftButton, {}, (*sa - QPointF(60, 280)).toPoint());
    });
    EXPECT_TRUE(showsWholePaint());
    EXPECT_EQ(wrongFrames(), 0);
    EXPECT_EQ(paints.whole, 0);
    EXPECT_GT(paints.partial, 10);
}

}  // namespace
}  // namespace vorlen
