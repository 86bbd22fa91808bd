// The card pictures a deal draws stay in their caches for as long as the deal shows them: a
// player moving through the hand with the keys and playing it, on a full-screen window, never
// waits for a face, a turned copy or a veil made again after it was dropped for room.
#include <algorithm>

#include <QKeyEvent>
#include <QTest>

#include "app/core/work_pool.h"
#include "app/ui/game/game_page.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/table/player_hand_fan.h"
#include "app/ui/table/table_canvas.h"
#include "tests/support/own_pictures.h"
#include "tests/support/run_sync.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

class TableCardPicturesTest : public test::UiTest {
protected:
    TableCardPicturesTest() { test::runSync(sfx.init()); }

    TableCanvas& table() { return page->table(); }
    const TableView& view() { return table().inputs().view; }

    // Plays until the deal's result shows: passes in the bidding, and in play moves through the
    // hand with the arrow keys and plays with Enter, a key every nine frames. The pictures made
    // off the UI thread land before the next frame, as they do in a window at 60 frames a second.
    bool playADeal() {
        static constexpr Qt::Key kKeys[] = {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left,
                                            Qt::Key_Return};
        int pressed = 0;
        for (int step = 0; step < 20000; ++step) {
            advance(TableCanvas::kFrameMs);
            settle();
            if (workPool().activeThreadCount() > 0 && !test::allWorkLanded()) return false;
            if (table().resultPanel()) return true;
            if (step % 9 != 0) continue;
            if (table().bidBar()) {
                const auto& options = table().inputs().bidBar->options;
                for (size_t k = 0; k < options.size(); ++k) {
                    if (!options[k].enabled || !options[k].isPass()) continue;
                    const QPoint at = table().bidOptionRect(k)->center().toPoint();
                    QTest::mouseClick(&table(), Qt::LeftButton, {}, at);
                    break;
                }
                continue;
            }
            if (view().phase != GamePhase::playing) continue;
            QKeyEvent press(QEvent::KeyPress, keyAfter(kKeys[pressed++ % 4]), Qt::NoModifier);
            QApplication::sendEvent(&table(), &press);
        }
        return false;
    }

    // Enter plays only a card the rules allow: else the key moves towards the nearest one.
    Qt::Key keyAfter(Qt::Key key) {
        const auto selected = table().handFan().selected();
        if (key != Qt::Key_Return || !selected || view().legalCards.contains(*selected)) return key;
        const auto& hand = view().myHand;
        const auto at = std::find(hand.begin(), hand.end(), *selected);
        const bool left = std::any_of(hand.begin(), at,
                                      [&](Card card) { return view().legalCards.contains(card); });
        return left ? Qt::Key_Left : Qt::Key_Right;
    }

    test::LoadedCardArt art;
    GamePage* page = nullptr;
};

TEST_F(TableCardPicturesTest, ADealPlayedFullScreenMakesNoCardPictureTwice) {
    frame.resize(1920, 1080);
    page = new GamePage(frame.scope(), sfx, {.seed = 2026, .thinkRandom = [](int) { return 0; }});
    navigator().setRoot(page);
    settle();
    // The table is a portrait stage in the middle of the window.
    ASSERT_EQ(table().size(), QSize(864, 1080));
    ASSERT_TRUE(playADeal());

    // The window paints through the caches the test put in use.
    PictureCaches& pictures = art.pictures;
    EXPECT_EQ(pictures.cards.madeAgain(), 0);
    EXPECT_EQ(pictures.turned.madeAgain(), 0);
    EXPECT_EQ(pictures.veils.madeAgain(), 0);
}

}  // namespace
}  // namespace vorlen
