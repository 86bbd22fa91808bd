// A rebuild of the table (a card played, a bid, the turn passing, the score) repaints only the
// pieces it changed, and a paint leaves out the pieces its area misses. Over a match played
// through the screen on the virtual clock (a whole one on the desktop, a round on a phone), the
// table as its own paints left it must show, after every rebuild and the frame after it, what a
// paint of the whole table shows.
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include "app/ui/cards/card_art.h"
#include "app/ui/game/game_page.h"
#include "app/ui/table/table_canvas.h"
#include "tests/support/own_pictures.h"
#include "tests/support/run_sync.h"
#include "tests/support/stale_pixels.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

// Keeps what the table's paints leave, as a window's backing store does: each paint event is
// painted over the last, inside its region.
struct ShownTable : QObject {
    TableCanvas* table = nullptr;
    QImage image;
    int rebuildsShown = 0;  // the rebuilds whose areas a paint has covered since

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        if (image.size() != table->size()) {
            image = QImage(table->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
        }
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        QPainter painter(&image);
        painter.setClipRegion(region);
        table->paintTable(painter);
        // While frames run, a rebuild between a frame and its paint waits for the next frame.
        if (table->lastRebuildArea().subtracted(region).isEmpty()) {
            rebuildsShown = table->rebuilds();
        }
        return false;
    }
};

class TableRebuildAreaTest : public test::UiTest {
protected:
    TableRebuildAreaTest() { test::runSync(sfx.init()); }

    void start(QSize window) {
        frame.resize(window);
        page =
            new GamePage(frame.scope(), sfx, {.seed = 2026, .thinkRandom = [](int) { return 0; }});
        navigator().setRoot(page);
        shown.table = &page->table();
        page->table().installEventFilter(&shown);
        settle();
    }

    TableCanvas& table() { return page->table(); }
    const TableView& view() { return table().inputs().view; }

    QImage paintWhole() {
        QImage image(table().size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        table().paintTable(painter);
        return image;
    }

    // Where the table shows something else than a whole paint.
    QRect staleShown() {
        const QImage expected = paintWhole();
        return shown.image == expected ? QRect() : test::staleArea(shown.image, expected);
    }

    void click(QPointF point) { QTest::mouseClick(&table(), Qt::LeftButton, {}, point.toPoint()); }

    // The user's move when one is asked for: passes where it can, else the first bid it may
    // make, and plays its first legal card.
    void move() {
        if (table().bidBar()) {
            const auto& options = table().inputs().bidBar->options;
            size_t chosen = options.size();
            for (size_t k = 0; k < options.size(); ++k) {
                if (options[k].enabled && (chosen == options.size() || options[k].isPass())) {
                    chosen = k;
                }
            }
            if (chosen < options.size()) click(table().bidOptionRect(chosen)->center());
            return;
        }
        if (!view().yourTurn || view().phase != GamePhase::playing || view().myFoujaClaim) return;
        for (const Card& card : view().myHand) {
            if (!view().legalCards.contains(card)) continue;
            if (const auto point = table().handCardPoint(card)) click(*point);
            return;
        }
    }

    struct Run {
        int partial = 0;  // rebuilds that repainted only what they changed
        int whole = 0;
        int wrong = 0;
        int rounds = 0;
        bool decided = false;
    };
    // Plays until the match is decided, or `rounds` round results have shown, checking the table
    // after every rebuild's paint and the frame after it.
    Run play(int rounds = 0) {
        Run run;
        int rebuilds = table().rebuilds();
        int checksLeft = 0;
        bool resultShown = false;
        for (int step = 0; step < 60000 && !run.decided && (!rounds || run.rounds < rounds);
             ++step) {
            advance(TableCanvas::kFrameMs);
            settle();
            if (table().rebuilds() != rebuilds) {
                rebuilds = table().rebuilds();
                (table().lastRebuildArea() == QRegion(table().rect()) ? run.whole : run.partial)++;
                checksLeft = 2;
            }
            if (checksLeft > 0 && shown.rebuildsShown == rebuilds) {
                --checksLeft;
                if (const QRect stale = staleShown(); !stale.isEmpty()) {
                    const QRect asked = table().lastRebuildArea().boundingRect();
                    ADD_FAILURE() << "stale after rebuild " << rebuilds << " at " << clock.nowMs()
                                  << " ms, phase " << int(view().phase) << ": " << stale.x() << ","
                                  << stale.y() << " " << stale.width() << "x" << stale.height()
                                  << ", repainted " << asked.x() << "," << asked.y() << " "
                                  << asked.width() << "x" << asked.height();
                    if (++run.wrong > 3) return run;
                }
            }
            const auto* result = table().resultPanel();
            run.rounds += result && !resultShown;
            resultShown = result;
            run.decided = result && ResultPanel::decided(*table().inputs().result);
            if (!result && step % 8 == 0) move();
        }
        return run;
    }

    test::LoadedCardArt art;
    GamePage* page = nullptr;
    ShownTable shown;
};

// Landscape: the table is a portrait stage at an offset in the window.
TEST_F(TableRebuildAreaTest, EveryRebuildOfAPlayedMatchShowsWhatAWholePaintShows) {
    start({1100, 800});
    const Run run = play();
    EXPECT_TRUE(run.decided) << "the match did not end";
    EXPECT_EQ(run.wrong, 0);
    // Most rebuilds repaint only what they change.
    EXPECT_GT(run.partial, 100);
    EXPECT_GT(run.partial, 4 * run.whole);
}

TEST_F(TableRebuildAreaTest, EveryRebuildOfARoundOnAPhoneShowsWhatAWholePaintShows) {
    start({400, 820});
    const Run run = play(1);
    EXPECT_EQ(run.rounds, 1);
    EXPECT_EQ(run.wrong, 0);
    EXPECT_GT(run.partial, 4 * run.whole);
}

}  // namespace
}  // namespace vorlen
