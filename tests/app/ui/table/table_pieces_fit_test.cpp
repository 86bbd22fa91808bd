// At every window shape the table's pieces stay on the table, off the hand and off the name
// plates, and the bid bar's title reads on whatever lies under it.
#include <QPainter>

#include <string>

#include "app/l10n/app_localizations.h"
#include "app/theme/theme_manager.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/layout/app_layout.h"
#include "app/ui/paint/piece_paint.h"
#include "app/ui/table/table_canvas.h"
#include "tests/support/ink_contrast.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

// Windows: 950 × 1000, the default desktop window, a phone, a tall tablet, a low laptop.
const QSize kWindows[] = {{950, 1000}, {1280, 800}, {390, 844}, {720, 1000}, {900, 700}};

// Fixture whose crowded inputs load every seat with the most it can carry, for the fit and
// contrast tests below.
class TablePiecesFitTest : public test::UiTest {
protected:
    // An online table in play with everything a seat can carry: long names, gift buttons, and a
    // reaction, a gift and a chat line over every seat, with a full hand.
    static TableInputs crowded() {
        TableInputs in;
        for (auto code : {"T7", "T9", "CA", "C10", "HK", "HQ", "SJ", "S8"}) {
            in.view.myHand.push_back(*cardFromCode(code));
        }
        in.view.handCounts = {8, 8, 8, 8};
        in.view.phase = GamePhase::playing;
        std::vector<std::optional<QString>> ids;
        for (int k = 0; k < 4; ++k) {
            SeatPlayer player;
            // Four long names, told apart by the seat index, to stretch the name plates.
            player.displayName = QStringLiteral("Mohamed Lemine Ould Ahmed %1").arg(k);
            player.playerId = QStringLiteral("p%1").arg(k);
            in.seatPlayers.push_back(player);
            ids.push_back(player.playerId);
            in.reactions.push_back(QStringLiteral("🔥"));
            in.gifts.push_back(QStringLiteral("rose"));
            in.chats.push_back(QStringLiteral("Bravo partenaire, belle partie !"));
        }
        in.seatPlayerIds = ids;
        // Sets every flag of allowed to true, in declaration order, so gift buttons and all seat
        // controls are offered.
        in.allowed = {true, true, true, true, true, true, true};
        in.onReact = [](QString) {};
        in.onOpenChat = [] {};
        return in;
    }
};

TEST_F(TablePiecesFitTest, SeatsAndBubblesStayOnTheTableOffTheHandAndThePlates) {
    for (const QSize window : kWindows) {
        const QSizeF stage = AppStage::of(window);
        const std::string shape =
            std::to_string(window.width()) + "x" + std::to_string(window.height());
        TableCanvas table;
        table.resize(stage.toSize());
        table.setInputs(crowded());
        advance(1000);  // the hand has entered
        const QRectF all(QPointF(0, 0), stage);

        std::vector<QRectF> cards;
        // The access items that are not tab stops are taken as the hand's cards; the eight
        // asserted below match the full hand.
        for (const auto& item : table.accessItems()) {
            if (!item.tabStop) cards.push_back(item.rect);
        }
        ASSERT_EQ(cards.size(), 8u) << shape;
        const auto partsOf = [&](int k) {
            // Splits a seat's box into plate, disc and gift button, laid out right to left.
            return SeatParts::of(table.seatRect(k), table.seatCard(k).seat(), Qt::RightToLeft);
        };
        std::vector<std::pair<QRectF, std::string>> pieces;
        for (int k = 0; k < 4; ++k) {
            const auto parts = partsOf(k);
            const std::string seat = shape + " seat " + std::to_string(k);
            pieces.emplace_back(parts.plate, seat + " plate");
            pieces.emplace_back(parts.disc, seat + " disc");
            // Every seat has a player id and gifts are allowed, so every seat must carry a gift
            // button.
            ASSERT_TRUE(parts.giftButton.has_value()) << seat;
            pieces.emplace_back(*parts.giftButton, seat + " gift button");
            const auto bubbles = table.seatCard(k).bubbleBoxes(table.seatRect(k));
            ASSERT_TRUE(bubbles.reaction && bubbles.gift && bubbles.chat) << seat;
            // Only the reaction and gift badges are checked against the plates; the chat line is
            // only kept on the table and off the hand.
            for (const auto& [bubble, name] :
                 {std::pair(*bubbles.reaction, "reaction"), std::pair(*bubbles.gift, "gift")}) {
                pieces.emplace_back(bubble, seat + " " + name);
                // A badge never hides a name.
                for (int other = 0; other < 4; ++other) {
                    EXPECT_FALSE(bubble.intersects(partsOf(other).plate))
                        << seat << " " << name << " over the plate of seat " << other;
                }
            }
            pieces.emplace_back(*bubbles.chat, seat + " chat");
        }
        // Each plate, disc, button and bubble must lie wholly inside the stage and touch no hand
        // card.
        for (const auto& [piece, name] : pieces) {
            EXPECT_TRUE(all.contains(piece)) << name << " leaves the table";
            for (const QRectF& card : cards) {
                EXPECT_FALSE(piece.intersects(card)) << name << " lies on the hand";
            }
        }
    }
}

TEST_F(TablePiecesFitTest, TheBidBarTitleReadsInEveryPalette) {
    frame.resize(1280, 800);
    auto* table = new TableCanvas;
    navigator().setRoot(table);
    settle();
    TableInputs in = crowded();
    in.view.phase = GamePhase::bidding;
    // Three enabled options, so the bar and its title are shown.
    in.bidBar = BidBarView{{BidOption{*bidActionFromCode("P"), true},
                            BidOption{*bidActionFromCode("BT"), true},
                            BidOption{*bidActionFromCode("BN"), true}}};
    in.onBid = [](BidAction) {};
    for (const QSize window : {QSize(1280, 800), QSize(950, 1000), QSize(390, 844)}) {
        const QSizeF stage = AppStage::of(window);
        table->resize(stage.toSize());
        table->setInputs(in);
        ASSERT_NE(table->bidBar(), nullptr);
        const QRectF line = table->bidBar()->titleRect();
        // The title's font is rebuilt at the bar's scale to measure the title's width, so the
        // checked box holds the words themselves and not the empty ends of the title line.
        const QFont font = Fonts::sans(12 * table->bidBar()->scale(), 700);
        const double width = PiecePaint::textWidth(font, QStringLiteral("ضمانتك"));
        // The words alone, where their glyphs and what shows between them are.
        const QRect words(int(line.center().x() - width / 2), int(line.top() + 2), int(width),
                          int(line.height() - 4));
        // Each palette is applied and the table painted straight into an image, so the check sees
        // what lies under the title in that palette.
        for (const VorlenTheme& palette : VorlenTheme::all()) {
            themes.setTheme(palette);
            settle();
            QImage image(table->size(), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            table->paintTable(painter);
            painter.end();
            // The ink in the words' box must reach a contrast of at least 4.5.
            EXPECT_GE(test::inkContrast(image.copy(words)), 4.5)
                << palette.name.toStdString() << " " << window.width() << "x" << window.height();
        }
    }
}

}  // namespace
}  // namespace vorlen
