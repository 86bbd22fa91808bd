#include "app/ui/table/table_canvas.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QTest>

#include "app/game/bid_texts.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/labels.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/table/bid_bubbles_piece.h"
#include "app/ui/table/felt_piece.h"
#include "app/ui/table/fouja_pieces.h"
#include "app/ui/table/opponent_fan_piece.h"
#include "app/ui/table/reaction_piece.h"
#include "app/ui/table/trick_piece.h"
#include "app/ui/table/turn_pieces.h"
#include "tests/support/own_pictures.h"
#include "tests/support/stale_pixels.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/work_landed.h"

namespace vorlen {
namespace {

class TableCanvasTest : public test::UiTest {
protected:
    TableCanvasTest() {
        table.resize(900, 700);
        table.show();
        settle();
    }

    static TableInputs myTurn(int token) {
        TableInputs in;
        for (auto code : {"H7", "H8", "HJ", "SA"}) in.view.myHand.push_back(*cardFromCode(code));
        in.view.handCounts = {4, 4, 4, 4};
        in.view.phase = GamePhase::playing;
        in.view.yourTurn = true;
        in.view.turnDuration = std::chrono::seconds(15);
        in.view.turnToken = token;
        return in;
    }

    // Another seat to play, the player holding myTurn's hand.
    static TableInputs othersTurn(int seat) {
        TableInputs in = myTurn(1);
        in.view.yourTurn = false;
        in.view.turn = seat;
        return in;
    }

    // A second of frames (the emblem dims meanwhile) and the work pool done with what they
    // handed it, which on a loaded machine ends later in real time.
    ::testing::AssertionResult aheadFramesDone() {
        for (int i = 0; i < 60; ++i) advance(TableCanvas::kFrameMs);
        return test::allWorkLanded();
    }

    // How many bitmaps of the opponents' fans were made.
    quint64 fanBitmapsMade() const {
        quint64 made = 0;
        for (const auto row : {TableRow::partnerFan, TableRow::rightFan, TableRow::leftFan}) {
            made += table.piece<OpponentFanPiece>(row).bitmapsMade();
        }
        return made;
    }

    TableInputs counted(TableInputs in) {
        in.onTurnTick = [this] { ticks.push_back(clock.nowMs()); };
        return in;
    }

    TableCanvas table;
    std::vector<qint64> ticks;
};

TEST_F(TableCanvasTest, TurnBarTicksFiveTimesAndRestartsOnlyOnANewToken) {
    const qint64 start = clock.nowMs();
    table.setInputs(counted(myTurn(1)));
    const TurnBar* first = table.turnBar();
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->remaining(clock.nowMs()), 1.0);
    advance(9999);
    EXPECT_TRUE(ticks.empty());
    advance(1001);
    // The same token on a rebuild keeps the running bar and its ticks.
    table.setInputs(counted(myTurn(1)));
    EXPECT_EQ(table.turnBar(), first);
    advance(1000);
    EXPECT_EQ(ticks, (std::vector<qint64>{start + 10000, start + 11000, start + 12000}));
    EXPECT_NEAR(first->remaining(clock.nowMs()), 3.0 / 15, 1e-9);

    // A new token starts a full bar with its own schedule; the old ticks stop.
    ticks.clear();
    const qint64 second = clock.nowMs();
    table.setInputs(counted(myTurn(2)));
    EXPECT_EQ(table.piece<TurnBarPiece>().token(), 2);
    EXPECT_DOUBLE_EQ(table.turnBar()->remaining(clock.nowMs()), 1.0);
    advance(20000);
    EXPECT_EQ(ticks, (std::vector<qint64>{second + 10000, second + 11000, second + 12000,
                                          second + 13000, second + 14000}));
    EXPECT_EQ(table.turnBar()->remaining(clock.nowMs()), 0);
}

TEST_F(TableCanvasTest, TurnBarRemovedEarlyGivesNoTickAndRunsWithoutCallback) {
    table.setInputs(counted(myTurn(1)));
    advance(500);
    auto played = myTurn(1);
    played.view.yourTurn = false;
    table.setInputs(counted(played));
    EXPECT_EQ(table.turnBar(), nullptr);
    EXPECT_EQ(table.turnCue().opacity(clock.nowMs()), 0);  // the cue vanishes at once
    advance(20000);
    EXPECT_TRUE(ticks.empty());

    table.setInputs(myTurn(3));  // a spectator: no tick callback
    advance(16000);
    ASSERT_NE(table.turnBar(), nullptr);
    EXPECT_EQ(table.turnBar()->remaining(clock.nowMs()), 0);
}

TEST_F(TableCanvasTest, TurnCueFadesInHoldsAndFadesOut) {
    const qint64 start = clock.nowMs();
    table.setInputs(myTurn(1));
    const auto& cue = table.turnCue();
    EXPECT_EQ(cue.opacity(start), 0);
    EXPECT_GT(cue.opacity(start + 110), 0.3);
    EXPECT_EQ(cue.opacity(start + 220), 1);
    EXPECT_EQ(cue.opacity(start + 1319), 1);
    EXPECT_GT(cue.opacity(start + 1430), 0.2);
    EXPECT_EQ(cue.opacity(start + 1540), 0);
}

// The cue is painted where the table reads it out, faded as a whole: part way in, the middle of
// the pill lies that part of the way from the felt to the gold.
TEST_F(TableCanvasTest, TurnCueIsPaintedWhereItIsReadFadingAsAWhole) {
    const qint64 start = clock.nowMs();
    table.setInputs(myTurn(1));
    const auto shot = [this](qint64 after) {
        advance(after);
        QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        table.paintTable(painter);
        return image;
    };
    const QImage before = shot(0);
    const QImage part = shot(TurnCue::kFadeMs / 2);
    const double opacity = table.turnCue().opacity(clock.nowMs());
    QRectF pill;
    for (const auto& item : table.accessItems()) {
        if (item.name == TurnCue::text(AppLocalizationsAr())) pill = item.rect;
    }
    ASSERT_FALSE(pill.isEmpty());
    const QImage whole = shot(start + TurnCue::kFadeMs - clock.nowMs());
    // Below the text, above the pill's lower edge.
    const QPoint middle = pill.center().toPoint() + QPoint(0, int(pill.height() / 2) - 4);
    const QColor gold = VorlenTheme::classicCasino().gold;
    const QColor felt = before.pixelColor(middle);
    EXPECT_NEAR(whole.pixelColor(middle).red(), gold.red(), 3);
    EXPECT_NEAR(whole.pixelColor(middle).green(), gold.green(), 3);
    EXPECT_NEAR(part.pixelColor(middle).red(), felt.red() + opacity * (gold.red() - felt.red()), 4);
    EXPECT_NEAR(part.pixelColor(middle).green(),
                felt.green() + opacity * (gold.green() - felt.green()), 4);
}

TEST_F(TableCanvasTest, DealingLayerRestartsByKindOfDeal) {
    TableInputs in;
    in.view.phase = GamePhase::dealing;
    in.view.dealerSeat = 1;
    table.setInputs(in);
    const DealingLayer* opening = table.dealingLayer();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->cardCount(), 8);
    EXPECT_EQ(opening->durationMs(), 1700);
    advance(300);
    table.setInputs(in);
    EXPECT_EQ(table.dealingLayer(), opening);
    in.view.dealingRest = true;
    table.setInputs(in);
    ASSERT_NE(table.dealingLayer(), opening);
    EXPECT_EQ(table.dealingLayer()->cardCount(), 12);
    EXPECT_EQ(table.dealingLayer()->durationMs(), 1000);
    in.view.phase = GamePhase::bidding;
    table.setInputs(in);
    EXPECT_EQ(table.dealingLayer(), nullptr);
}

TEST_F(TableCanvasTest, TheHandEntersAgainAfterEachDeal) {
    TableInputs in;
    in.view.phase = GamePhase::dealing;
    for (auto code : {"H7", "H8", "HJ", "SA", "S10"}) in.view.myHand.push_back(*cardFromCode(code));
    table.setInputs(in);
    advance(1700);
    for (const bool rest : {false, true}) {
        SCOPED_TRACE(rest ? "after the rest of the deal" : "after the first deal");
        in.view.phase = rest ? GamePhase::playing : GamePhase::bidding;
        table.setInputs(in);
        EXPECT_TRUE(table.handFan().animating());
        EXPECT_EQ(table.handFan().placements().front().opacity, 0);
        advance(PlayerHandFan::kEntryMs);
        EXPECT_FALSE(table.handFan().animating());
        in.view.phase = GamePhase::dealing;
        in.view.dealingRest = true;
        for (auto code : {"C7", "C8", "CJ"}) in.view.myHand.push_back(*cardFromCode(code));
        table.setInputs(in);
        advance(1000);
    }
}

TEST_F(TableCanvasTest, SeatNamesThatFitAreNeverCut) {
    const AppLocalizationsFr fr;
    const char* names[] = {"Mariem",  "Sidi", "Aïcha", "Moussa", "Khadijetou", "عيشة",
                           "الغالية", "محمد", "أنت",   "Vous",   "W",          "Mohamed Lemine"};
    for (const double s : {54.0, 58.5, 61.2, 64.8, 70.1, 78.0}) {
        for (const char* name : names) {
            PlayerSeatRound seat;
            seat.name = QString::fromUtf8(name);
            seat.size = s;
            SeatCard card;
            card.update(seat, {}, VorlenTheme::classicCasino(), clock.nowMs());
            const QRectF area(0, 0, 2 * s, SeatBox::plateHeight(s));
            const double advance =
                QFontMetricsF(Fonts::sans(0.22 * s, 800)).horizontalAdvance(seat.name);
            if (advance + 0.24 * s > area.width()) continue;  // too long for any plate
            EXPECT_EQ(card.plateName(area, fr), seat.name) << name << " at " << s;
        }
    }
    // A name too long for the widest plate is cut with an ellipsis.
    PlayerSeatRound seat;
    seat.name = QStringLiteral("Mohamed Lemine Ould Ahmed Mahmoud");
    SeatCard card;
    card.update(seat, {}, VorlenTheme::classicCasino(), clock.nowMs());
    EXPECT_TRUE(card.plateName(QRectF(0, 0, 108, 32.4), fr).endsWith(QChar(0x2026)));
}

TEST(DealingLayer, FlightsStaggerAndFadeAsTimed) {
    // Opening deal: 8 cards, stagger 0.6 / 7, each flying 40 % of the time.
    auto flights = DealingLayer::flightsAt(8, 0.0, 1);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_DOUBLE_EQ(flights[0].at.x, 2.4);  // from the dealer's side
    flights = DealingLayer::flightsAt(8, 0.6 / 7 * 3 + 1e-9, 1);
    EXPECT_EQ(flights.size(), 4u);
    // The first card lands on the viewer's hand when its 40 % are over, and has faded.
    flights = DealingLayer::flightsAt(8, 0.4, 1);
    EXPECT_NEAR(flights[0].at.x, 0, 1e-9);
    EXPECT_NEAR(flights[0].at.y, 0.66, 1e-9);
    EXPECT_NEAR(flights[0].opacity, 0, 1e-9);
    // Cards go round the table: the second lands right, the fourth left.
    flights = DealingLayer::flightsAt(8, 1.0, 1);
    EXPECT_NEAR(flights[1].at.x, 0.8, 1e-9);
    EXPECT_NEAR(flights[3].at.x, -0.8, 1e-9);
    EXPECT_NEAR(flights[7].opacity, 0, 1e-9);
    // One card flies the whole time.
    flights = DealingLayer::flightsAt(1, 0.5, 0);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_NEAR(flights[0].at.y, 2.4 + (0.66 - 2.4) * Ease::outCubic(0.5), 1e-9);
    EXPECT_EQ(flights[0].opacity, 1);
}

TEST_F(TableCanvasTest, TrickCardsKeepStateByCodeSettleAndFollowALateWinner) {
    auto in = myTurn(1);
    in.view.trick = {{*cardFromCode("H7"), 1}};
    table.setInputs(in);
    ASSERT_EQ(table.piece<TrickPiece>().layer().cards().size(), 1u);
    EXPECT_FALSE(table.piece<TrickPiece>().layer().cards()[0].settled);
    EXPECT_EQ(table.piece<TrickPiece>().layer().cards()[0].position.value(clock.nowMs()),
              QPointF(2.4, 0));
    table.repaint();  // the first frame settles it
    EXPECT_TRUE(table.piece<TrickPiece>().layer().cards()[0].settled);
    advance(340);
    EXPECT_EQ(table.piece<TrickPiece>().layer().cards()[0].position.value(clock.nowMs()),
              QPointF(0.62, 0));

    // A second card joins; the first keeps its place.
    in.view.trick.push_back({*cardFromCode("HA"), 2});
    table.setInputs(in);
    table.repaint();
    advance(100);
    // The winner is set while the second card still flies: both head for the winner's side.
    in.view.trickWinner = 2;
    table.setInputs(in);
    advance(480);
    for (const auto& card : table.piece<TrickPiece>().layer().cards()) {
        EXPECT_EQ(card.position.value(clock.nowMs()), QPointF(0, -2.4));
        EXPECT_EQ(card.opacity.value(clock.nowMs()), 0);
        EXPECT_DOUBLE_EQ(card.scale.value(clock.nowMs()), 0.82);
    }
    EXPECT_EQ(TrickLayer::restingPlace(7), QPointF(0, 0));
}

TEST_F(TableCanvasTest, BidBubblesPopOnceByActionAndFollowTheLanguage) {
    TableInputs in;
    in.view.phase = GamePhase::bidding;
    in.view.seatBids[1] = SeatBid{BidAction::pass()};
    const qint64 start = clock.nowMs();
    table.setInputs(in);
    const BidBubble* bubble = table.piece<BidBubblesPiece>().bubble(1);
    ASSERT_NE(bubble, nullptr);
    EXPECT_NEAR(bubble->opacity(start), 0, 1e-9);
    EXPECT_NEAR(bubble->scale(start), 0.7, 1e-9);
    EXPECT_GT(bubble->entry(start + 120), 1.0);  // overshoots before settling
    EXPECT_DOUBLE_EQ(bubble->scale(start + 170), 1.0);
    table.setInputs(in);
    EXPECT_EQ(table.piece<BidBubblesPiece>().bubble(1), bubble);
    // A language switch re-words the live bubble without replaying its entrance.
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
    QEvent languageChange(QEvent::LanguageChange);
    QApplication::sendEvent(&table, &languageChange);
    EXPECT_EQ(table.piece<BidBubblesPiece>().bubble(1), bubble);
    EXPECT_EQ(bubble->label(), QStringLiteral("Passe"));
    AppText::setCurrent(std::make_shared<AppLocalizationsAr>());
    QApplication::sendEvent(&table, &languageChange);
    EXPECT_EQ(bubble->label(), QStringLiteral("تمرير"));
    AppText::setCurrent(nullptr);
    in.view.seatBids[1] = SeatBid{BidAction::make(Bid::ofSuit(Suit::coeur))};
    table.setInputs(in);
    EXPECT_NE(table.piece<BidBubblesPiece>().bubble(1), bubble);
    // A suit shows its chip only.
    EXPECT_EQ(table.piece<BidBubblesPiece>().bubble(1)->size(), QSizeF(46, 46));
}

TEST_F(TableCanvasTest, FrameTickerRunsOnlyWhileSomethingMoves) {
    TableInputs in;
    in.view.phase = GamePhase::bidding;
    table.setInputs(in);
    advance(1000);
    settle();
    EXPECT_FALSE(table.ticking());
    in.view.phase = GamePhase::playing;  // the emblem dims over 700 ms
    table.setInputs(in);
    EXPECT_TRUE(table.ticking());
    advance(350);
    EXPECT_GT(table.piece<FeltPiece>().emblemOpacity(), 0.34);
    EXPECT_LT(table.piece<FeltPiece>().emblemOpacity(), 1.0);
    advance(400);
    settle();
    EXPECT_DOUBLE_EQ(table.piece<FeltPiece>().emblemOpacity(), 0.34);
    EXPECT_FALSE(table.ticking());
}

// A row the layout places without its piece in the list would never paint; two pieces on one
// row would share its looks and its taps.
TEST_F(TableCanvasTest, EveryRowOfTheLayoutHasOnePiece) {
    const auto pieces = makeTablePieces(table);
    for (int r = 0; r < kTableRowCount; ++r) {
        const auto onRow = std::count_if(pieces.begin(), pieces.end(), [r](const auto& piece) {
            return piece->row() == TableRow(r);
        });
        EXPECT_EQ(onRow, 1) << "row " << r;
    }
}

// While the player may play, the frames with time to spare make the trick's bitmaps of the cards
// the rules allow: the frame that shows the play blits the card, it makes nothing.
TEST_F(TableCanvasTest, TheTrickBitmapOfAnyPlayableCardIsMadeBeforeItIsPlayed) {
    struct Case {
        std::vector<const char*> legal;  // none: every card
        const char* played;
    };
    for (const Case& c : {Case{{"H7", "HJ"}, "HJ"}, Case{{}, "SA"}}) {
        SCOPED_TRACE(c.played);
        test::LoadedCardArt art;
        TableInputs in = myTurn(1);
        for (auto code : c.legal) in.view.legalCards.insert(*cardFromCode(code));
        table.setInputs(in);
        advance(1000);                                                // the emblem dims
        for (int i = 0; i < 10; ++i) advance(TableCanvas::kFrameMs);  // the turn bar's frames
        // The frames hand the faces to the work pool; on a loaded machine they arrive later in
        // real time than ten virtual frames take.
        ASSERT_TRUE(test::allWorkLanded());
        const Card played = *cardFromCode(c.played);
        std::erase(in.view.myHand, played);
        in.view.handCounts[0] = 3;
        in.view.trick = {{played, 0}};
        in.view.yourTurn = false;
        in.view.legalCards.clear();
        const auto kept = art.pictures.cards.size();
        table.setInputs(in);
        table.repaint();
        EXPECT_EQ(art.pictures.cards.size(), kept);
        table.setInputs(myTurn(2));
        settle();
    }
}

// While another seat is to play, the frames make the trick's bitmaps of the cards it may hold.
TEST_F(TableCanvasTest, TheTrickBitmapOfACardAnotherSeatPlaysIsMadeBeforeItIsPlayed) {
    test::LoadedCardArt art;
    TableInputs in;
    for (auto code : {"H7", "H8", "HJ", "SA"}) in.view.myHand.push_back(*cardFromCode(code));
    in.view.handCounts = {4, 4, 4, 4};
    in.view.phase = GamePhase::playing;
    in.view.turn = 3;
    table.setInputs(in);
    for (int i = 0; i < 60; ++i) advance(TableCanvas::kFrameMs);  // the emblem dims meanwhile
    ASSERT_TRUE(test::allWorkLanded());
    const auto kept = art.pictures.cards.size();
    in.view.handCounts[3] = 3;
    in.view.trick = {{*cardFromCode("T9"), 3}};
    in.view.turn = 0;
    table.setInputs(in);
    table.repaint();
    EXPECT_EQ(art.pictures.cards.size(), kept);
}

// A card played in this round will not come again: the frames do not make its trick bitmap
// again once its cache let it go, which leaves the room to the cards still to come. The next
// round's frames make it again.
TEST_F(TableCanvasTest, TheTrickBitmapsOfCardsPlayedThisRoundAreNotMadeAgain) {
    test::LoadedCardArt art;
    const auto keyOf = [this](const char* code) {
        const int width = qRound(table.tableLayout().trickCardWidth * table.devicePixelRatioF());
        return QStringLiteral("F:%1@%2").arg(QLatin1String(code)).arg(width);
    };
    const auto frames = [&] {
        for (int i = 0; i < 60; ++i) advance(TableCanvas::kFrameMs);
        return test::allWorkLanded();
    };
    TableInputs in;
    for (auto code : {"H7", "H8", "HJ", "SA"}) in.view.myHand.push_back(*cardFromCode(code));
    in.view.handCounts = {4, 4, 3, 3};
    in.view.phase = GamePhase::playing;
    in.view.turn = 3;
    in.view.trick = {{*cardFromCode("T9"), 1}, {*cardFromCode("CA"), 2}};
    table.setInputs(in);
    ASSERT_TRUE(frames());
    // The trick is collected and the next seat is to play: its emblem moves, and the frames
    // have time to spare.
    in.view.trick.clear();
    in.view.handCounts = {3, 3, 3, 3};
    in.view.turn = 1;
    table.setInputs(in);
    art.pictures.cards = SpriteCache(PictureCaches::kCardBudget);
    ASSERT_TRUE(frames());
    EXPECT_TRUE(art.pictures.cards.contains(keyOf("S7")));
    EXPECT_FALSE(art.pictures.cards.contains(keyOf("T9")));
    EXPECT_FALSE(art.pictures.cards.contains(keyOf("CA")));
    in.view.phase = GamePhase::dealing;
    table.setInputs(in);
    in.view.phase = GamePhase::playing;
    in.view.turn = 2;
    table.setInputs(in);
    ASSERT_TRUE(frames());
    EXPECT_TRUE(art.pictures.cards.contains(keyOf("T9")));
}

// The deal's frames make the bitmaps of the hand being dealt and of the opponents' fans, hidden
// while it runs: the frames of the hand's entry make none.
TEST_F(TableCanvasTest, TheHandsAndFansBitmapsAreMadeWhileTheCardsAreDealt) {
    test::LoadedCardArt art;
    TableInputs in;
    in.view.phase = GamePhase::dealing;
    in.view.handCounts = {5, 5, 5, 5};
    for (auto code : {"H7", "H8", "HJ", "SA", "S10"}) in.view.myHand.push_back(*cardFromCode(code));
    table.setInputs(in);
    for (qint64 t = 0; t < TableTimings::kOpeningDealMs; t += TableCanvas::kFrameMs) {
        advance(TableCanvas::kFrameMs);
    }
    // The fans are made on the work pool, which on a loaded machine ends later in real time.
    ASSERT_TRUE(test::allWorkLanded());
    const auto kept = art.pictures.cards.size();
    const auto fans = fanBitmapsMade();
    EXPECT_EQ(fans, 3u);
    in.view.phase = GamePhase::bidding;
    table.setInputs(in);
    for (qint64 t = 0; t <= PlayerHandFan::kEntryMs; t += TableCanvas::kFrameMs) {
        advance(TableCanvas::kFrameMs);
    }
    EXPECT_EQ(art.pictures.cards.size(), kept);
    EXPECT_EQ(fanBitmapsMade(), fans);
}

// The deal's frames make the pictures the bid bubbles pop in with: the frames of a bubble's
// entry draw one, they make none.
TEST_F(TableCanvasTest, TheBidBubblesPicturesAreMadeWhileTheCardsAreDealt) {
    test::LoadedCardArt art;
    TableInputs in;
    in.view.phase = GamePhase::dealing;
    in.view.handCounts = {5, 5, 5, 5};
    table.setInputs(in);
    for (qint64 t = 0; t < TableTimings::kOpeningDealMs; t += TableCanvas::kFrameMs) {
        advance(TableCanvas::kFrameMs);
    }
    const double ratio = table.devicePixelRatioF();
    const VorlenTheme& theme = VorlenTheme::classicCasino();
    const auto& l10n = AppText::current();
    std::vector<SeatBid> bids;
    for (const char* code : {"P", "BH", "BN", "BA"}) bids.push_back({*bidActionFromCode(code)});
    for (const SeatBid& bid : bids) {
        EXPECT_TRUE(art.pictures.pieces.contains(
            BidBubble(bid, bidLabel(l10n, bid), 0).pictureKey(ratio, theme)))
            << bid.action.code();
    }
    in.view.phase = GamePhase::bidding;
    table.setInputs(in);
    settle();
    const auto kept = art.pictures.pieces.size();
    for (int seat = 1; seat < 4; ++seat) {
        in.view.seatBids[size_t(seat)] = bids[size_t(seat)];
        table.setInputs(in);
        for (qint64 t = 0; t < BidBubble::kEntryMs; t += TableCanvas::kFrameMs) {
            advance(TableCanvas::kFrameMs);
        }
    }
    EXPECT_EQ(art.pictures.pieces.size(), kept);
}

// On an opponent's turn the frames make the fan it will hold once it has played, on the work
// pool: the frame that shows the play makes nothing, and shows the fan as one made there would.
TEST_F(TableCanvasTest, AnOpponentsFanWithoutTheCardItPlaysIsMadeBeforeThePlay) {
    test::LoadedCardArt art;
    auto turnOf = [](int seat, int rightCount) {
        TableInputs in;
        in.view.phase = GamePhase::playing;
        in.view.handCounts = {5, rightCount, 5, 5};
        for (auto code : {"H7", "H8", "HJ", "SA", "S10"})
            in.view.myHand.push_back(*cardFromCode(code));
        in.view.turn = seat;
        return in;
    };
    table.setInputs(turnOf(1, 5));
    for (int i = 0; i < 60; ++i) advance(TableCanvas::kFrameMs);  // the emblem dims meanwhile
    ASSERT_TRUE(test::allWorkLanded());
    auto& right = table.piece<OpponentFanPiece>(TableRow::rightFan);
    const auto made = right.bitmapsMade();
    TableInputs played = turnOf(2, 4);
    played.view.trick = {{*cardFromCode("T9"), 1}};
    table.setInputs(played);
    table.repaint();
    EXPECT_EQ(right.bitmapsMade(), made);
    // The fan alone, as shown and as made when it is first painted.
    auto fanOf = [](TableCanvas& canvas) {
        QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        canvas.piece<OpponentFanPiece>(TableRow::rightFan).paint(painter, 0);
        return image;
    };
    const QImage shown = fanOf(table);
    EXPECT_EQ(right.bitmapsMade(), made);
    TableCanvas fresh;
    fresh.resize(table.size());
    fresh.setInputs(played);
    EXPECT_EQ(test::staleArea(shown, fanOf(fresh)), QRect());
    QImage none(shown.size(), shown.format());
    none.fill(Qt::transparent);
    EXPECT_FALSE(test::staleArea(shown, none).isEmpty());
}

// The seat about to play may play at once: the first frame with time to spare hands its fan to
// the work pool, before the trick faces and the hand's cards queued with it.
TEST_F(TableCanvasTest, TheFanOfTheSeatToPlayGoesFirstToTheWorkPool) {
    test::LoadedCardArt art;
    TableInputs in = othersTurn(2);
    table.setInputs(in);
    ASSERT_TRUE(aheadFramesDone());
    // A new trick: its faces are all to make again.
    art.pictures.cards = SpriteCache(PictureCaches::kCardBudget);
    const auto& right = table.piece<OpponentFanPiece>(TableRow::rightFan);
    const auto made = right.bitmapsMade();
    in.view.turn = 1;
    table.setInputs(in);
    advance(TableCanvas::kFrameMs);  // the rebuild
    advance(TableCanvas::kFrameMs);
    EXPECT_EQ(right.bitmapsMade(), made + 1);
}

// While the other seats play, the frames make the veils of the player's resting cards: the
// frame that starts the player's turn and dims the cards the rules forbid fills none of them.
// Nor does it make a face: the trick's faces made ahead push the hand's upright pictures out of
// their cache, and the resting cards are drawn from their turned copies alone.
TEST_F(TableCanvasTest, TheVeilsOfTheRestingHandAreMadeBeforeThePlayersTurn) {
    test::LoadedCardArt art;
    table.setInputs(othersTurn(3));
    ASSERT_TRUE(aheadFramesDone());
    const auto kept = art.pictures.veils.size();
    EXPECT_EQ(kept, 4);
    TableInputs in = myTurn(1);
    in.view.legalCards = {*cardFromCode("SA")};
    art.pictures.turnsSeenOnce.clear();
    art.pictures.cards = SpriteCache(PictureCaches::kCardBudget);
    table.setInputs(in);
    table.repaint();
    // No veil (nor turned card) was missed and asked for.
    EXPECT_TRUE(art.pictures.turnsSeenOnce.isEmpty());
    EXPECT_EQ(art.pictures.veils.size(), kept);
    EXPECT_EQ(art.pictures.cards.size(), 0);
}

TEST_F(TableCanvasTest, ClaimPanelTakesEveryTapAndKeyAndCallsItsActions) {
    std::vector<QString> calls;
    auto in = myTurn(1);
    in.view.legalCards = {*cardFromCode("H7")};
    in.view.myFoujaClaim = true;
    in.onPlay = [&](Card card) { calls.push_back(QString::fromStdString(card.code())); };
    in.onLeave = [&] { calls.push_back("leave"); };
    table.setInputs(in);
    const auto* panel = table.claimPanel();
    ASSERT_NE(panel, nullptr);
    // No accuse or cancel action: the buttons take the tap and do nothing.
    QTest::mouseClick(&table, Qt::LeftButton, {}, panel->rightRect().center().toPoint());
    QTest::mouseClick(&table, Qt::LeftButton, {}, panel->cancelRect().center().toPoint());
    // The barrier keeps the hand, the leave button and the keyboard away.
    QTest::mouseClick(&table, Qt::LeftButton, {}, table.leaveButtonRect().center().toPoint());
    QTest::mouseClick(&table, Qt::LeftButton, {},
                      table.handCardPoint(*cardFromCode("H7"))->toPoint());
    QTest::keyClick(&table, Qt::Key_1);
    QTest::keyClick(&table, Qt::Key_Right);
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_TRUE(calls.empty());

    in.onAccuseFouja = [&](int seat) { calls.push_back(QString::number(seat)); };
    in.onCancelFouja = [&] { calls.push_back("cancel"); };
    table.setInputs(in);
    QTest::mouseClick(&table, Qt::LeftButton, {},
                      table.claimPanel()->rightRect().center().toPoint());
    QTest::mouseClick(&table, Qt::LeftButton, {},
                      table.claimPanel()->leftRect().center().toPoint());
    QTest::mouseClick(&table, Qt::LeftButton, {},
                      table.claimPanel()->cancelRect().center().toPoint());
    EXPECT_EQ(calls, (std::vector<QString>{"1", "3", "cancel"}));

    // Without the claim the keys reach the hand again.
    calls.clear();
    in.view.myFoujaClaim = false;
    table.setInputs(in);
    QTest::keyClick(&table, Qt::Key_1);
    EXPECT_EQ(calls, std::vector<QString>{"H7"});
}

// A card played and not yet answered rises out of the hand and the rest of the hand is veiled,
// so the tap shows as taken; until the answer the hand takes no play.
TEST_F(TableCanvasTest, APlayWaitingForItsAnswerRisesAndVeilsTheRestOfTheHand) {
    test::LoadedCardArt art;
    std::vector<QString> calls;
    auto in = myTurn(1);
    in.onPlay = [&](Card card) { calls.push_back(QString::fromStdString(card.code())); };
    table.setInputs(in);
    advance(PlayerHandFan::kEntryMs);
    settle();
    const Card played = *cardFromCode("H8");
    const Card other = *cardFromCode("SA");
    const QPoint playedAt = table.handCardPoint(played)->toPoint();
    const QPoint otherAt = table.handCardPoint(other)->toPoint();
    const QImage before = table.grab().toImage();

    in.pendingPlay = played;
    table.setInputs(in);
    advance(PlayerHandFan::kLiftMs);
    settle();
    const QImage after = table.grab().toImage();
    // The played card stands higher, unveiled: its spot is drawn where it was, 30 px up.
    const QPoint risen = table.handCardPoint(played)->toPoint();
    EXPECT_LT(risen.y(), playedAt.y() - 25);
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               40;
    };
    EXPECT_TRUE(near(after.pixelColor(risen), before.pixelColor(playedAt)));
    // Another card lies under the felt's veil.
    const QColor felt = VorlenTheme::of(&table).felt;
    const QColor open = before.pixelColor(otherAt);
    const QColor veiled = after.pixelColor(otherAt);
    const auto mix = [](int card, int veil) {
        return int(
            std::lround(card * (1 - PlayerHandFan::kDimVeil) + veil * PlayerHandFan::kDimVeil));
    };
    EXPECT_TRUE(near(veiled, QColor(mix(open.red(), felt.red()), mix(open.green(), felt.green()),
                                    mix(open.blue(), felt.blue()))))
        << veiled.name().toStdString() << " from " << open.name().toStdString();

    QTest::mouseClick(&table, Qt::LeftButton, {}, otherAt);
    QTest::keyClick(&table, Qt::Key_1);
    EXPECT_TRUE(calls.empty());
    // The answer brings the hand back.
    in.pendingPlay.reset();
    table.setInputs(in);
    QTest::keyClick(&table, Qt::Key_1);
    EXPECT_EQ(calls, std::vector<QString>{"H7"});
}

TEST_F(TableCanvasTest, FreezeBannerNamesTheClaimantAndBlocksTheTable) {
    std::vector<QString> calls;
    auto in = myTurn(1);
    in.onPlay = [&](Card card) { calls.push_back(QString::fromStdString(card.code())); };
    in.view.foujaClaimBy = 2;
    table.setInputs(in);
    ASSERT_NE(table.piece<FoujaFreezePiece>().banner(), nullptr);
    EXPECT_EQ(table.claimPanel(), nullptr);
    QTest::keyClick(&table, Qt::Key_2);
    QTest::mouseClick(&table, Qt::LeftButton, {},
                      table.handCardPoint(*cardFromCode("H8"))->toPoint());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(table.ticking());  // its ring turns
    // The default name of an empty seat list.
    EXPECT_TRUE(FoujaFreezeBanner::text(table.seatPlayer(2).displayName, AppText::current())
                    .contains(QStringLiteral("الشريك")));
}

TEST_F(TableCanvasTest, ReactionButtonOpensThePickerAndForgetsItWhenHidden) {
    std::vector<QString> reactions;
    auto in = myTurn(1);
    in.allowed.react = true;
    in.onReact = [&](QString emoji) { reactions.push_back(emoji); };
    table.setInputs(in);
    ASSERT_NE(table.piece<ReactionPiece>().button(), nullptr);
    const QPoint button = table.reactionButtonRect().center().toPoint();
    QTest::mouseClick(&table, Qt::LeftButton, {}, button);
    ASSERT_TRUE(table.piece<ReactionPiece>().button()->isOpen());
    const QRectF first = table.piece<ReactionPiece>().button()->picker().itemRect(0);
    EXPECT_LT(first.bottom(), table.reactionButtonRect().top());  // it opens upwards
    QTest::mouseClick(&table, Qt::LeftButton, {}, first.center().toPoint());
    EXPECT_EQ(reactions, std::vector<QString>{ReactionPicker::emojis()[0]});
    EXPECT_FALSE(table.piece<ReactionPiece>().button()->isOpen());

    QTest::mouseClick(&table, Qt::LeftButton, {}, button);
    in.result = RoundResult{};
    table.setInputs(in);
    EXPECT_EQ(table.piece<ReactionPiece>().button(), nullptr);
    in.result.reset();
    table.setInputs(in);
    ASSERT_NE(table.piece<ReactionPiece>().button(), nullptr);
    EXPECT_FALSE(table.piece<ReactionPiece>().button()->isOpen());
}

TEST_F(TableCanvasTest, GiftFlightLightsBothSeatsAndTheRingsReturnOver200Ms) {
    const auto& theme = VorlenTheme::classicCasino();
    auto in = myTurn(1);
    in.view.turn = 1;
    table.setInputs(in);
    advance(200);
    EXPECT_EQ(table.seatCard(1).ringLook(clock.nowMs()).ring, theme.goldLight);
    EXPECT_EQ(table.seatCard(1).ringLook(clock.nowMs()).ringWidth, 2.4);
    EXPECT_EQ(table.seatCard(3).ringLook(clock.nowMs()).ring, theme.outline);

    GiftFlight flight;
    flight.fromSeat = 2;
    flight.toSeat = 0;
    flight.visuals = giftVisualsFor(QStringLiteral("rose"));
    in.giftFlight = flight;
    table.setInputs(in);
    advance(200);
    const QColor glow = flight.visuals->fx.glow;
    EXPECT_EQ(table.seatCard(2).ringLook(clock.nowMs()).ring, glow);
    EXPECT_EQ(table.seatCard(0).ringLook(clock.nowMs()).ring, glow);
    EXPECT_EQ(table.seatCard(1).ringLook(clock.nowMs()).ring, theme.goldLight);

    in.giftFlight.reset();
    table.setInputs(in);
    advance(100);
    const auto halfway = table.seatCard(2).ringLook(clock.nowMs());
    EXPECT_NE(halfway.ring, glow);
    EXPECT_NE(halfway.ring, theme.outline);
    advance(100);
    EXPECT_EQ(table.seatCard(2).ringLook(clock.nowMs()).ring, theme.outline);
    EXPECT_EQ(table.seatCard(2).ringLook(clock.nowMs()).ringWidth, 1);
}

TEST_F(TableCanvasTest, AssistiveTechnologyReadsAndPressesThePaintedPieces) {
    std::vector<QString> calls;
    auto in = myTurn(1);
    in.view.phase = GamePhase::bidding;
    in.view.yourTurn = false;
    in.view.legalCards = {*cardFromCode("H7")};
    in.bidBar = BidBarView{
        {BidOption{*bidActionFromCode("P"), false}, BidOption{*bidActionFromCode("BN"), true}}};
    in.allowed.bid = true;
    in.onBid = [&](BidAction action) { calls.push_back(QString::fromStdString(action.code())); };
    in.onPlay = [&](Card card) { calls.push_back(QString::fromStdString(card.code())); };
    table.setInputs(in);

    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(&table);
    ASSERT_NE(canvas, nullptr);
    auto find = [&](const QString& name) -> QAccessibleInterface* {
        for (int i = 0; i < canvas->childCount(); ++i) {
            auto* child = canvas->child(i);
            if (child && child->text(QAccessible::Name) == name) return child;
        }
        return nullptr;
    };
    // The table words the options in the current language.
    auto* pass = find(QStringLiteral("تمرير"));
    auto* sans = find(QStringLiteral("صن"));
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(sans, nullptr);
    EXPECT_TRUE(pass->state().disabled);
    EXPECT_FALSE(sans->state().disabled);
    pass->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    sans->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(calls, std::vector<QString>{"BN"});
    calls.clear();
    // Cards carry their names; outside the legal plays they are marked irregular when the
    // viewer must play.
    const QString h8 = Labels::card(AppText::current(), *cardFromCode("H8"));
    EXPECT_NE(find(h8), nullptr);
    in.bidBar.reset();
    in.view.phase = GamePhase::playing;
    in.view.yourTurn = true;
    table.setInputs(in);
    EXPECT_EQ(find(h8), nullptr);
    ASSERT_NE(find(h8 + QStringLiteral(" — مخالفة")), nullptr);
    find(h8 + QStringLiteral(" — مخالفة"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());

    EXPECT_EQ(calls, std::vector<QString>{"H8"});  // an irregular card still plays
    in.view.myFoujaClaim = true;
    table.setInputs(in);
    // Under the claim panel only the panel is there to read.
    EXPECT_EQ(canvas->childCount(), 4);
    EXPECT_EQ(canvas->child(0)->text(QAccessible::Name), QStringLiteral("من عمل الفوجة؟"));
}

TEST_F(TableCanvasTest, GiftButtonsOpenTheSheetWithTheirTargetsAndSeatsOpenPlayerSheets) {
    std::vector<std::pair<int, std::vector<int>>> opened;
    std::vector<int> sheets;
    table.setGiftOpener(
        [&](int from, std::vector<int> targets) { opened.emplace_back(from, targets); });
    auto in = myTurn(1);
    in.seatPlayers.resize(4);
    in.seatPlayers[1].displayName = QStringLiteral("Bot");
    in.seatPlayers[1].isAi = true;
    in.seatPlayers[2].displayName = QStringLiteral("Lalla");
    in.seatPlayers[2].playerId = QStringLiteral("p2");
    in.seatPlayerIds = std::vector<std::optional<QString>>{QStringLiteral("p0"), std::nullopt,
                                                           QStringLiteral("p2"), std::nullopt};
    in.allowed.sendGift = true;
    in.allowed.openPlayer = true;
    in.onOpenPlayerSheet = [&](int seat) { sheets.push_back(seat); };
    table.setInputs(in);
    const auto items = table.accessItems();
    auto press = [&](const QString& name) {
        for (const auto& item : items) {
            if (item.name == name && item.press) {
                QTest::mouseClick(&table, Qt::LeftButton, {}, item.rect.center().toPoint());
                return;
            }
        }
        ADD_FAILURE() << "no " << name.toStdString();
    };
    press(QStringLiteral("هديّة للجميع"));
    press(QStringLiteral("هديّة لِ\u2068Lalla\u2069"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], (std::pair<int, std::vector<int>>{0, {2}}));
    EXPECT_EQ(opened[1], (std::pair<int, std::vector<int>>{2, {2}}));
    // Only another human with an id opens the player sheet; the computer seat reads as text.
    press(QStringLiteral("Lalla · ") + PlayerSeatRound{}.rankText(AppText::current()));
    EXPECT_EQ(sheets, std::vector<int>{2});
    for (const auto& item : items) {
        if (item.name.startsWith(QStringLiteral("Bot"))) {
            EXPECT_FALSE(item.press);
        }
    }
}

TEST_F(TableCanvasTest, ResultButtonsFollowTheirFlagsWhateverTheActions) {
    std::vector<QString> calls;
    TableInputs in;
    in.result = RoundResult{};
    in.result->matchWinner = MatchWinner::team0;  // the buttons show once the match is decided
    in.onNewMatch = [&] { calls.push_back("new"); };
    auto newMatch = [&] {
        for (const auto& item : table.accessItems()) {
            if (item.name == QStringLiteral("مباراة جديدة")) return item;
        }
        ADD_FAILURE() << "no new match button";
        return TableAccessItem{};
    };

    // The action alone leaves "Nouvelle partie" disabled.
    table.setInputs(in);
    EXPECT_FALSE(newMatch().enabled);

    in.resultButtons.newMatch = true;
    table.setInputs(in);
    EXPECT_TRUE(newMatch().enabled);
    newMatch().press();
    EXPECT_EQ(calls, std::vector<QString>{"new"});

    // The flag without the action: the button shows and a press does nothing.
    in.onNewMatch = nullptr;
    table.setInputs(in);
    EXPECT_TRUE(newMatch().enabled);
    newMatch().press();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TableCanvasTest, SeatsUseDefaultsAndTiers) {
    EXPECT_EQ(table.seatPlayer(0).displayName, QStringLiteral("أنت"));
    EXPECT_EQ(table.seatPlayer(3).emoji, QStringLiteral("🙂"));
    EXPECT_EQ(PlayerSeatRound::tierOf(std::nullopt, 1), PlayerRank::beginner);
    EXPECT_EQ(PlayerSeatRound::tierOf(std::nullopt, 4), PlayerRank::pro);
    EXPECT_EQ(PlayerSeatRound::tierOf(std::nullopt, 9), PlayerRank::expert);
    EXPECT_EQ(PlayerSeatRound::tierOf(std::nullopt, 15), PlayerRank::legend);
    EXPECT_EQ(PlayerSeatRound::tierOf(1399, 30), PlayerRank::expert);
    PlayerSeatRound seat;
    auto rank = std::make_shared<PlayerRankView>();
    rank->title = QStringLiteral("Élite");
    seat.rank = rank;
    EXPECT_EQ(seat.rankText(AppLocalizationsFr()), QStringLiteral("Débutant"));  // unplaced
    rank->placed = true;
    EXPECT_EQ(seat.rankText(AppLocalizationsFr()), QStringLiteral("Élite"));
}

}  // namespace
}  // namespace vorlen
