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
#include "tests/support/card_codes.h"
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

// While the player's hand is played, the faces an accusation may reveal in the three fans are
// made ahead at the fans' width: every card neither in the hand nor played, so that the frame
// showing the hands blits them.
TEST_F(TableCardPicturesTest, TheFacesAFanMayRevealAreMadeAheadInPlay) {
    auto* table = new TableCanvas(&frame);
    table->setGeometry(0, 0, 864, 1080);
    TableInputs in;
    in.view.phase = GamePhase::playing;
    in.view.handCounts = {6, 7, 7, 7};
    for (const char* code : {"T7", "T8", "CA", "HK", "S9", "S10"})
        in.view.myHand.push_back(test::card(code));
    in.view.trick = {{test::card("H7"), 1}, {test::card("H8"), 2}, {test::card("HA"), 3}};
    in.view.turn = 0;
    table->setInputs(in);
    table->show();
    settle();

    const int width = qRound(table->tableLayout().opponentCardWidth);
    const auto kept = [&](Card card) {
        return art.pictures.cards.contains(
            QStringLiteral("F:%1@%2").arg(QString::fromStdString(card.code())).arg(width));
    };
    // Neither in the hand nor in the trick, which shows its cards at its own width.
    std::vector<Card> hidden;
    for (int i = 0; i < kDeckSize; ++i) {
        const Card card = Card::fromIndex(i);
        const auto& hand = in.view.myHand;
        const auto& trick = in.view.trick;
        if (std::find(hand.begin(), hand.end(), card) == hand.end() &&
            std::none_of(trick.begin(), trick.end(),
                         [card](PlayedCard p) { return p.card == card; }))
            hidden.push_back(card);
    }
    ASSERT_EQ(hidden.size(), 23U);
    // The frames make what was queued a millisecond's worth at a time.
    for (int step = 0; step < 200 && !std::all_of(hidden.begin(), hidden.end(), kept); ++step) {
        table->repaint();
        ASSERT_TRUE(test::allWorkLanded());
    }
    for (const Card card : hidden) EXPECT_TRUE(kept(card)) << card.code();
}

}  // namespace
}  // namespace vorlen
