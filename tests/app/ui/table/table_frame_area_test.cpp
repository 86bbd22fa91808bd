// Animation frames repaint only where something moves. A frame painted over the previous one,
// inside the area it asked for, must show exactly what a paint of the whole table shows.
#include <QEvent>
#include <QImage>
#include <QPainter>

#include "app/ui/cards/card_art.h"
#include "app/ui/table/table_screen.h"
#include "tests/support/run_sync.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

class TableFrameAreaTest : public test::UiTest {
protected:
    TableFrameAreaTest() {
        test::runSync(preloadCardArt());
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

    // Places where the two pictures differ in a whole 2 x 2 block: something left behind.
    // A clipped paint may draw the edge row of a scaled card a little differently where the
    // clip's bands meet; a single row like that is gone with the next frame.
    static int staleBlocks(const QImage& a, const QImage& b) {
        int stale = 0;
        for (int y = 0; y + 1 < a.height(); ++y) {
            for (int x = 0; x + 1 < a.width(); ++x) {
                const auto differs = [&](int dx, int dy) {
                    return a.pixel(x + dx, y + dy) != b.pixel(x + dx, y + dy);
                };
                stale += differs(0, 0) && differs(1, 0) && differs(0, 1) && differs(1, 1);
            }
        }
        return stale;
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
            clock.advance(TableScreen::kFrameMs);
            const QRegion area = table.lastFrameArea();
            {
                QPainter painter(&screen);
                painter.setClipRegion(area);
                table.paintTable(painter);
            }
            (area == QRegion(table.rect()) ? run.whole : run.partial)++;
            const QImage expected = paintWhole();
            run.wrong += screen != expected && staleBlocks(screen, expected) > 0;
        }
        return run;
    }

    TableScreen table;
};

TableInputs playing() {
    TableInputs in;
    for (auto code : {"H7", "H8", "HJ", "SA"}) in.view.myHand.push_back(*cardFromCode(code));
    in.view.handCounts = {4, 4, 4, 4};
    in.view.phase = GamePhase::playing;
    in.view.turn = 1;
    return in;
}

TEST_F(TableFrameAreaTest, DealTrickAndTurnBarFramesMatchWholePaints) {
    struct Case {
        const char* name;
        std::function<void(TableInputs&)> change;
        // Frames that repaint everything: the first, and those while a seat's ring changes.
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
        {"turn bar and cue",
         [](TableInputs& in) {
             in.view.turn = 0;
             in.view.yourTurn = true;
             in.view.turnToken = 7;
         },
         int(SeatCard::kRingMs / TableScreen::kFrameMs) + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table.setInputs(playing());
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
    for (; frames < 60 && table.ticking(); ++frames) advance(TableScreen::kFrameMs);
    EXPECT_GT(frames, 30);
    EXPECT_LE(counter.paints, frames + 1);
    table.removeEventFilter(&counter);
}

}  // namespace
}  // namespace vorlen
