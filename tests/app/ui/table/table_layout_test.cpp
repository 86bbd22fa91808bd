/*
 * Checks the rectangles, sizes and show flags that layoutTable computes from TableInputs and a
 * size, with PivotFan, OpponentFan, RevealFan and HandFanMetrics as references for the expected
 * numbers. Each test builds inputs from playingInputs, changes a few fields, lays out and reads
 * rows through the layout's indexing by TableRow, either the row's rect or its place for a given
 * piece size. The rows then yield their shown flags. The fan tests pin step angles, boxes,
 * rotations by seat and the clamping of card counts beyond a hand, down to the painted pixels.
 */
#include "app/ui/table/table_layout.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

#include "app/ui/table/hand_fan_metrics.h"
#include "app/ui/table/table_fans.h"
#include "app/ui/table/table_inputs.h"

namespace vorlen {
namespace {

// A hand of eight cards, eight cards counted at every seat and the playing phase: the base that
// every layout test edits.
TableInputs playingInputs() {
    TableInputs in;
    for (auto code : {"H7", "H8", "HJ", "SA", "S10", "C9", "TK", "TQ"}) {
        in.view.myHand.push_back(*cardFromCode(code));
    }
    in.view.handCounts = {8, 8, 8, 8};
    in.view.phase = GamePhase::playing;
    return in;
}

// Expected values for one area, in the order the loop reads them: hand card width, opponent card
// width, seat size, bid chip side, trick well size and trick side.
struct SizeCase {
    QSizeF size;
    double b, d, s, chip, m, t;
};

TEST(TableLayout, SizesFollowTheAreaAtPhoneTabletAndDesktopSizes) {
    const SizeCase cases[] = {
        {{900, 700}, 91, 38.5, 54, 52.5, 203, 308},
        {{390, 844}, 390 / 4.9, 390 / 11.0, 54, 46, 0.44 * 390, 0.66 * 390},
        {{864, 1080}, 140.4, 59.4, 64.8, 76, 313.2, 475.2},
        {{2000, 2400}, 150, 70, 78, 76, 696, 1056},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        const auto l = layoutTable(playingInputs(), c.size);
        EXPECT_NEAR(l.handCardWidth, c.b, 1e-9);
        EXPECT_NEAR(l.opponentCardWidth, c.d, 1e-9);
        EXPECT_NEAR(l.seatSize, c.s, 1e-9);
        EXPECT_NEAR(l.bidChipSide, c.chip, 1e-9);
        EXPECT_NEAR(l.trickWellSize, c.m, 1e-9);
        EXPECT_NEAR(l.trickSide, c.t, 1e-9);
        // Trick cards are not a field of the case: they must always be 0.92 of the hand card
        // width, for example 83.72 at the 900 × 700 size.
        EXPECT_NEAR(l.trickCardWidth, 0.92 * c.b, 1e-9);
        EXPECT_EQ(l.vipInset, 0);
        // The hand fan is fitted to the width less 52 with the hand card width, so the layout's
        // fan height must match an independent fit with the same arguments.
        const auto fan = HandFanMetrics::fit(8, c.size.width() - 52, c.b);
        EXPECT_NEAR(l.handFanHeight, fan.height(), 1e-9);
        // The fan stands 8 above the bottom, centred; the seat disc sizes the seat box.
        const QRectF fanRect = l[TableRow::handFan].rect;
        EXPECT_NEAR(fanRect.bottom(), c.size.height() - 8, 1e-9);
        EXPECT_NEAR(fanRect.center().x(), c.size.width() / 2, 1e-9);
        EXPECT_NEAR(l[TableRow::seat2].rect.width(), 2 * c.s, 1e-9);
    }
}

TEST(TableLayout, VipInsetMovesTheFeltAndThePinnedControls) {
    auto in = playingInputs();
    in.vip = true;
    in.allowed.react = true;
    in.allowed.fouja = true;
    in.view.canAccuseFouja = true;
    in.view.yourTurn = true;
    in.view.turnDuration = std::chrono::seconds(15);
    const QSizeF size(900, 700);
    const auto l = layoutTable(in, size);
    EXPECT_NEAR(l.vipInset, 28, 1e-9);
    // The felt is inset 28 on every side: 900 − 56 = 844 wide and 700 − 56 = 644 high.
    EXPECT_EQ(l[TableRow::felt].rect, QRectF(28, 28, 844, 644));
    // The vip geometry of the inset felt gives the felt's own left margin; adding the 28 inset
    // places the felt side in window coordinates.
    const auto geometry = TableGeometry::of(QSizeF(844, 644), TableConfig::vip());
    const double feltSide = 28 + geometry.felt.left();
    const double F = l.handFanHeight;

    const QRectF reaction = l[TableRow::reactionButton].rect;
    // The reaction button sits 6 inside the felt's left side and 30 above the fan's top, which is
    // 700 − F.
    EXPECT_NEAR(reaction.left(), feltSide + 6, 1e-9);
    EXPECT_NEAR(reaction.bottom(), 700 - F - 30, 1e-9);
    const QRectF fouja = l[TableRow::foujaButton].place(QSizeF(90, 40));
    EXPECT_NEAR(fouja.right(), 900 - feltSide - 6, 1e-9);
    EXPECT_NEAR(fouja.bottom(), 700 - F - 30, 1e-9);

    // The turn bar's lower edge lies on the top line of the flag's bottom band.
    const double B = geometry.outer.height() - geometry.flagBottomBandTop() + 28;
    EXPECT_NEAR(l.turnBarBottom, B, 1e-9);
    const QRectF bar = l[TableRow::turnBar].rect;
    // A bar from 40 to 860 leaves 40 on each side of the 900-wide window.
    EXPECT_EQ(bar.left(), 40);
    EXPECT_EQ(bar.width(), 820);
    EXPECT_EQ(bar.height(), 5);
    EXPECT_NEAR(bar.bottom(), 700 - B, 1e-9);
    EXPECT_NEAR(l[TableRow::turnCue].place(QSizeF(100, 30)).bottom(), 700 - B - 12, 1e-9);
    // The bid bar ends 10 above the fan, closer than the 30 of the buttons.
    EXPECT_NEAR(l[TableRow::bidBar].place(QSizeF(900, 120)).bottom(), 700 - F - 10, 1e-9);
    EXPECT_EQ(l[TableRow::leaveButton].rect.topLeft(), QPointF(12, 10));
}

TEST(TableLayout, AnEmptyHandKeepsTheFoujaButtonAndBidBarAboveTheFansPlace) {
    auto in = playingInputs();
    in.view.myHand.clear();
    in.allowed.fouja = true;
    in.view.canAccuseFouja = true;
    const auto l = layoutTable(in, QSizeF(900, 700));
    // The fit of no card still answers: f = 0.65, c = -0.5, so the arch rises 0.25 x curve.
    const double F = HandFanMetrics::fit(0, 848, 91).height();
    EXPECT_GT(F, 100);
    EXPECT_NEAR(l.handFanHeight, F, 1e-9);
    EXPECT_NEAR(l[TableRow::foujaButton].place(QSizeF(90, 40)).bottom(), 700 - F - 30, 1e-9);
}

TEST(TableLayout, SeatsAndFansStandAtTheirAlignments) {
    const QSizeF size(900, 700);
    const auto l = layoutTable(playingInputs(), size);
    const QRectF all(0, 0, 900, 700);
    const double s = l.seatSize;
    // A seat box is twice the seat size wide and stacks the plate height, a 0.08 s gap and the
    // disc of side s.
    const QSizeF seat(2 * s, SeatBox::plateHeight(s) + 0.08 * s + s);
    EXPECT_EQ(l[TableRow::seat2].rect, alignRect(all, seat, {0, -0.68}));
    EXPECT_EQ(l[TableRow::seat1].rect, alignRect(all, seat, {0.99, -0.04}));
    EXPECT_EQ(l[TableRow::seat3].rect, alignRect(all, seat, {-0.99, -0.04}));
    // The own seat would stand on a full hand at its place: it stands just above it.
    const QRectF own = alignRect(all, seat, {0, 0.56});
    // In the 900 × 700 table the aligned own seat would overlap the hand, so the layout lifts it
    // until its bottom is 6 above handTop.
    EXPECT_GT(own.bottom(), l.handTop);
    EXPECT_EQ(l[TableRow::seat0].rect, own.translated(0, l.handTop - 6 - own.bottom()));
    // In a tall table it keeps its place.
    const auto tall = layoutTable(playingInputs(), QSizeF(500, 1000));
    EXPECT_EQ(tall[TableRow::seat0].rect,
              alignRect(QRectF(0, 0, 500, 1000), tall[TableRow::seat0].rect.size(), {0, 0.56}));
    EXPECT_LT(tall[TableRow::seat0].rect.bottom(), tall.handTop);
    // All three opponent fans share the box of an eight-card PivotFan at the opponent card width.
    const QSizeF fan = PivotFan{8, l.opponentCardWidth}.size();
    EXPECT_EQ(l[TableRow::partnerFan].rect, alignRect(all, fan, {0, -0.42}));
    EXPECT_EQ(l[TableRow::rightFan].rect, alignRect(all, fan, {0.8, 0.06}));
    EXPECT_EQ(l[TableRow::leftFan].rect, alignRect(all, fan, {-0.8, 0.06}));
    // The trick square is the 308 trickSide of this size, centred on the point (450, 350).
    EXPECT_EQ(l[TableRow::trick].rect, QRectF(450 - 154, 350 - 154, 308, 308));
    // (0.99, y) keeps a box just inside the right edge.
    EXPECT_NEAR(l[TableRow::seat1].rect.right(), 900 - 0.005 * (900 - 2 * s), 1e-9);
}

TEST(TableLayout, ShowConditionsFollowPhaseAndInputs) {
    auto in = playingInputs();
    in.view.phase = GamePhase::dealing;
    auto l = layoutTable(in, {900, 700});
    for (auto row :
         {TableRow::partnerFan, TableRow::rightFan, TableRow::leftFan, TableRow::handFan}) {
        // While dealing, no fan shows, neither the opponents' nor the hand.
        EXPECT_FALSE(l[row].shown);
    }
    EXPECT_TRUE(l[TableRow::dealing].shown);
    EXPECT_TRUE(l[TableRow::turnClock].shown);
    EXPECT_FALSE(l[TableRow::reactionButton].shown);  // reactions not allowed
    EXPECT_FALSE(l[TableRow::tableControls].shown);   // chat not allowed
    EXPECT_TRUE(l[TableRow::leaveButton].shown);

    // A bid bar hides the own seat, also when there is no bid action to show it with.
    in.view.phase = GamePhase::bidding;
    // An empty BidBarView carries no options, so the bar stays hidden until bidding is allowed.
    in.bidBar = BidBarView{};
    l = layoutTable(in, {900, 700});
    EXPECT_FALSE(l[TableRow::seat0].shown);
    EXPECT_FALSE(l[TableRow::bidBar].shown);
    in.allowed.bid = true;
    EXPECT_TRUE(layoutTable(in, {900, 700})[TableRow::bidBar].shown);

    in = playingInputs();
    in.view.phase = GamePhase::done;
    in.result = RoundResult{};
    in.allowed.react = true;
    // Only seat 3 has a bid, so only its bubble shows, even in the done phase.
    in.view.seatBids[3] = SeatBid{BidAction::pass()};
    l = layoutTable(in, {900, 700});
    EXPECT_FALSE(l[TableRow::turnClock].shown);
    EXPECT_TRUE(l[TableRow::resultPanel].shown);
    EXPECT_FALSE(l[TableRow::reactionButton].shown);
    EXPECT_FALSE(l[TableRow::turnCue].shown);
    EXPECT_TRUE(l[TableRow::bidBubbles].shown);
    EXPECT_TRUE(l.bidBubbles[3].shown);
    EXPECT_FALSE(l.bidBubbles[0].shown);

    // An own claim shows the panel and never the freeze banner, even when it names the viewer.
    in = playingInputs();
    in.view.myFoujaClaim = true;
    in.view.foujaClaimBy = 0;
    l = layoutTable(in, {900, 700});
    EXPECT_TRUE(l[TableRow::foujaClaim].shown);
    EXPECT_FALSE(l[TableRow::foujaFreeze].shown);
    EXPECT_FALSE(l[TableRow::turnCue].shown);
    in.view.myFoujaClaim = false;
    in.view.foujaClaimBy = 2;
    l = layoutTable(in, {900, 700});
    EXPECT_FALSE(l[TableRow::foujaClaim].shown);
    EXPECT_TRUE(l[TableRow::foujaFreeze].shown);

    // The Fouja button needs both the right and the action.
    in.view.canAccuseFouja = true;
    EXPECT_FALSE(layoutTable(in, {900, 700})[TableRow::foujaButton].shown);
    in.allowed.fouja = true;
    EXPECT_TRUE(layoutTable(in, {900, 700})[TableRow::foujaButton].shown);

    // The turn bar shows on the viewer's turn only with a turn length.
    in.view.yourTurn = true;
    EXPECT_FALSE(layoutTable(in, {900, 700})[TableRow::turnBar].shown);
    in.view.turnDuration = std::chrono::seconds(15);
    EXPECT_TRUE(layoutTable(in, {900, 700})[TableRow::turnBar].shown);
}

TEST(TableLayout, GiftButtonsOnlyForSeatsWithPlayerIds) {
    auto in = playingInputs();
    // Without the sendGift right no seat is a target, whatever the ids.
    EXPECT_EQ(giftTargetSeats(in), std::vector<int>{});
    in.allowed.sendGift = true;
    in.seatPlayerIds = std::vector<std::optional<QString>>{
        QStringLiteral("me"), std::nullopt, QStringLiteral("p2"), QStringLiteral("p3")};
    // Seat 0 is the viewer and seat 1 has no id, so only seats 2 and 3 remain.
    EXPECT_EQ(giftTargetSeats(in), (std::vector<int>{2, 3}));
    const auto l = layoutTable(in, {900, 700});
    // The button flags cover the viewer's own seat too, unlike giftTargetSeats, which leaves it
    // out unless spectating.
    EXPECT_EQ(l.giftButtons, (std::array<bool, 4>{true, false, true, true}));
    const double s = l.seatSize;
    // The bottom seat keeps its disc centred with the button on one side and a spacer on the
    // other; the others put the button below the disc.
    EXPECT_NEAR(l[TableRow::seat0].rect.width(), s + 2 * (0.12 + 0.46) * s, 1e-9);
    // The factors sum to 2.24 s, 120.96 at s = 54.
    EXPECT_NEAR(l[TableRow::seat2].rect.height(), 0.6 * s + 0.08 * s + s + 0.1 * s + 0.46 * s,
                1e-9);
    in.spectating = true;
    EXPECT_EQ(giftTargetSeats(in), (std::vector<int>{0, 2, 3}));
}

TEST(TableLayout, TinyAreasGiveEmptyBoxesNotNegativeOnes) {
    // A zero area and one smaller than a card both have to clamp to zero rather than give negative
    // widths or heights.
    for (const QSizeF size : {QSizeF(0, 0), QSizeF(40, 30)}) {
        const auto l = layoutTable(playingInputs(), size);
        EXPECT_GE(l.handFanHeight, 0);
        EXPECT_GE(l[TableRow::handFan].rect.width(), 0);
        EXPECT_GE(l.handCardWidth, 0);
    }
}

TEST(TableFans, StepAngleAndBoxes) {
    // No cards give an empty size; one card has no spread and is exactly one card wide.
    EXPECT_EQ((PivotFan{0, 40}.size()), QSizeF());
    EXPECT_EQ((PivotFan{1, 40}.stepAngle()), 0);
    EXPECT_NEAR((PivotFan{1, 40}.size().width()), 40, 1e-9);
    // Eight cards spread 0.95 over their 7 steps, while three cards take a step of 0.17 rather
    // than 0.95 / 2.
    EXPECT_NEAR((PivotFan{8, 40}.stepAngle()), 0.95 / 7, 1e-12);
    EXPECT_NEAR((PivotFan{3, 40}.stepAngle()), 0.17, 1e-12);
    // 56 is the card height 1.4 × 40; the outer cards swing 3.5 steps from the middle on each
    // side.
    EXPECT_NEAR((PivotFan{8, 40}.size().width()), 40 + 2 * 56 * std::sin(0.95 / 7 * 3.5), 1e-9);
    EXPECT_NEAR((PivotFan{8, 40}.size().height()), 1.4 * 40 * 1.06, 1e-9);
    // The rotation follows the seat alone: seat 1 turns −π/2, seat 3 turns π/2 and seat 2, across,
    // turns π.
    EXPECT_NEAR((OpponentFan{{}, 1}.rotation()), -M_PI / 2, 1e-12);
    EXPECT_NEAR((OpponentFan{{}, 3}.rotation()), M_PI / 2, 1e-12);
    EXPECT_NEAR((OpponentFan{{}, 2}.rotation()), M_PI, 1e-12);
    EXPECT_EQ((RevealFan{}.size()), QSizeF());
    const RevealFan three{{Card{}, Card{}, Card{}}, 40};
    // Three cards overlap at a step of 0.52 card width: 40 + 2 × 20.8 = 81.6.
    EXPECT_NEAR(three.size().width(), 2 * 0.52 * 40 + 40, 1e-9);
}

// A count from outside is no number of cards to draw: beyond a hand it is drawn as a hand.
TEST(TableFans, ACountBeyondAHandIsDrawnAsAFullHand) {
    const PivotFan full{8, 40};
    // Every count above eight, up to the int maximum, gives the box and step of eight cards.
    for (const int count : {9, 100'000, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(count);
        EXPECT_EQ((PivotFan{count, 40}.size()), full.size());
        EXPECT_EQ((PivotFan{count, 40}.stepAngle()), full.stepAngle());
    }
    // The int minimum, like zero, draws nothing.
    EXPECT_EQ((PivotFan{std::numeric_limits<int>::min(), 40}.size()), QSizeF());

    const auto painted = [](int count) {
        QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const PivotFan fan{count, 40};
        // The fan is centred on x = 100 of the 200-wide image and starts 20 from the top, so equal
        // images mean equal painting.
        fan.paint(painter, QRectF(QPointF(100 - fan.size().width() / 2, 20), fan.size()));
        return image;
    };
    EXPECT_EQ(painted(100'000), painted(8));
}

}  // namespace
}  // namespace vorlen
