// The table played by keyboard alone: every action is reached with Tab, pressed with Enter or
// Space, shown with a ring and reported as focused.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <utility>

#include "app/l10n/app_localizations.h"
#include "app/ui/table/table_canvas.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

class TableKeyboardTest : public test::UiTest {
protected:
    TableKeyboardTest() {
        table.resize(900, 700);
        table.show();
        table.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&table));
        table.setFocus();
        settle();
    }

    // An online player's turn to bid: Passe and two contracts, one of them not allowed.
    TableInputs bidding() {
        TableInputs in;
        for (auto code : {"H7", "H8", "HJ", "SA"}) in.view.myHand.push_back(*cardFromCode(code));
        in.view.handCounts = {4, 4, 4, 4};
        in.view.phase = GamePhase::bidding;
        in.bidBar = BidBarView{{BidOption{*bidActionFromCode("P"), true},
                                BidOption{*bidActionFromCode("BT"), false},
                                BidOption{*bidActionFromCode("BN"), true}}};
        in.allowed.bid = true;
        in.allowed.chat = true;
        in.onBid = [this](BidAction action) { log(QString::fromStdString(action.code())); };
        in.onOpenChat = [this] { log("chat"); };
        in.onLeave = [this] { log("leave"); };
        in.onPlay = [this](Card card) { log(QString::fromStdString(card.code())); };
        return in;
    }

    void log(const QString& call) { calls.push_back(call); }

    // The name of the focused item, or "" while the keys go to the hand.
    QString focused() const {
        const auto index = table.focusedItem();
        return index ? table.accessItems()[size_t(*index)].name : QString();
    }

    // The places Tab goes through, "" for the hand, until it comes round to one it passed:
    // then it is at the first of them.
    std::vector<QString> tour() {
        std::vector<QString> names;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(&table, Qt::Key_Tab);
            if (std::find(names.begin(), names.end(), focused()) != names.end()) break;
            names.push_back(focused());
        }
        return names;
    }

    QImage shot() {
        QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        table.paintTable(painter);
        return image;
    }

    static inline const QString kHand = QStringLiteral("يدك");

    TableCanvas table;
    std::vector<QString> calls;
};

TEST_F(TableKeyboardTest, TabReachesEveryActionOnceAndEnterOrSpacePressesIt) {
    table.setInputs(bidding());
    ASSERT_TRUE(table.hasFocus());
    ASSERT_EQ(focused(), QString());
    // The hand first, then the play's controls (the contract that is not allowed is skipped),
    // then the others, and leaving the match last; then round again.
    EXPECT_EQ(tour(),
              (std::vector<QString>{kHand, QStringLiteral("تمرير"), QStringLiteral("صن"),
                                    QStringLiteral("الرسائل"), QStringLiteral("خروج من اللعبة")}));
    EXPECT_TRUE(calls.empty());

    QTest::keyClick(&table, Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("تمرير"));
    QTest::keyClick(&table, Qt::Key_Space);
    QTest::keyClick(&table, Qt::Key_Tab);
    QTest::keyClick(&table, Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("الرسائل"));
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_EQ(calls, (std::vector<QString>{"P", "chat"}));

    // The focus stays on its action through a rebuild and leaves it when the action goes.
    table.setInputs(bidding());
    EXPECT_EQ(focused(), QStringLiteral("الرسائل"));
    QTest::keyClick(&table, Qt::Key_Backtab);
    ASSERT_EQ(focused(), QStringLiteral("صن"));
    auto played = bidding();
    played.bidBar.reset();
    played.view.phase = GamePhase::playing;
    played.view.yourTurn = true;
    table.setInputs(played);
    EXPECT_EQ(focused(), QString());
    // Escape gives the keys back to the hand; digits play there whatever has the focus.
    QTest::keyClick(&table, Qt::Key_Tab);
    QTest::keyClick(&table, Qt::Key_Escape);
    EXPECT_EQ(focused(), QString());
    QTest::keyClick(&table, Qt::Key_Tab);
    QTest::keyClick(&table, Qt::Key_2);
    EXPECT_EQ(calls.back(), QStringLiteral("H8"));
}

TEST_F(TableKeyboardTest, FoujaClaimAndResultButtonsAreReachedByKeyboard) {
    auto in = bidding();
    in.bidBar.reset();
    in.view.phase = GamePhase::playing;
    in.view.canAccuseFouja = true;
    in.allowed.fouja = true;
    in.onStartFouja = [this] { log("fouja"); };
    in.onAccuseFouja = [this](int seat) { log(QString::number(seat)); };
    in.onCancelFouja = [this] { log("cancel"); };
    table.setInputs(in);
    EXPECT_EQ(tour(),
              (std::vector<QString>{kHand, QStringLiteral("فوجة"), QStringLiteral("الرسائل"),
                                    QStringLiteral("خروج من اللعبة")}));
    QTest::keyClick(&table, Qt::Key_Tab);
    QTest::keyClick(&table, Qt::Key_Enter);

    // Under the claim panel Tab goes round its buttons only, with no stop that shows nothing.
    in.view.myFoujaClaim = true;
    table.setInputs(in);
    EXPECT_EQ(tour(),
              (std::vector<QString>{QStringLiteral("الخصم يمينك"), QStringLiteral("الخصم يسارك"),
                                    QStringLiteral("إلغاء الفوجة")}));
    QTest::keyClick(&table, Qt::Key_Tab);
    QTest::keyClick(&table, Qt::Key_Space);

    // A decided match: "Menu" and "Nouvelle partie", each scrolled into view when reached.
    in.view.myFoujaClaim = false;
    in.view.phase = GamePhase::done;
    RoundResult result;
    result.matchWinner = MatchWinner::team0;
    in.result = result;
    in.resultButtons = {true, true};
    in.onNewMatch = [this] { log("new"); };
    table.resize(900, 420);
    table.setInputs(in);
    EXPECT_EQ(tour(),
              (std::vector<QString>{QStringLiteral("القائمة"), QStringLiteral("مباراة جديدة")}));
    QTest::keyClick(&table, Qt::Key_Backtab);
    QTest::keyClick(&table, Qt::Key_Backtab);
    EXPECT_EQ(focused(), QStringLiteral("القائمة"));
    QTest::keyClick(&table, Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("مباراة جديدة"));
    const auto* panel = table.resultPanel();
    EXPECT_TRUE(panel->panelRect().contains(panel->newMatchButton()));
    QTest::keyClick(&table, Qt::Key_Return);
    QTest::keyClick(&table, Qt::Key_Backtab);
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_EQ(calls, (std::vector<QString>{"fouja", "3", "new", "leave"}));
}

// The first Tab lands on the hand at every moment of a match, also while the cards are dealt
// and nothing else but the leave button shows: a Tab and Enter never leave the match.
TEST_F(TableKeyboardTest, TheHandIsTheFirstStopAtEveryMomentOfAMatch) {
    auto dealing = bidding();
    dealing.bidBar.reset();
    dealing.allowed.bid = false;
    dealing.allowed.chat = false;  // as offline, where the leave button is all the deal shows
    dealing.onOpenChat = nullptr;
    dealing.view.phase = GamePhase::dealing;
    auto waiting = bidding();
    waiting.bidBar.reset();
    waiting.view.phase = GamePhase::playing;
    auto myTurn = waiting;
    myTurn.view.yourTurn = true;
    myTurn.allowed.play = true;
    const std::pair<const char*, TableInputs> moments[] = {
        {"deal", dealing}, {"bidding", bidding()}, {"others play", waiting}, {"my turn", myTurn}};
    for (const auto& [moment, inputs] : moments) {
        SCOPED_TRACE(moment);
        table.setInputs(inputs);
        // From a table just shown or clicked, and coming in from elsewhere.
        QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(450, 20));
        QTest::keyClick(&table, Qt::Key_Tab);
        EXPECT_EQ(focused(), kHand);
        table.clearFocus();
        table.setFocus(Qt::TabFocusReason);
        EXPECT_EQ(focused(), kHand);
        QTest::keyClick(&table, Qt::Key_Return);
        EXPECT_TRUE(calls.empty());
    }
    // During the deal the leave button comes second; pressed, it leaves at once.
    table.setInputs(dealing);
    EXPECT_FALSE(table.tableLayout()[TableRow::handFan].shown);
    QTest::keyClick(&table, Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("خروج من اللعبة"));
    QTest::mouseClick(&table, Qt::LeftButton, {}, table.leaveButtonRect().center().toPoint());
    EXPECT_EQ(calls, std::vector<QString>{"leave"});
}

// A round that does not decide the match shows no buttons under its result: none is a stop, and
// no ring shows anywhere, whatever the page allows once the match is over.
TEST_F(TableKeyboardTest, AnUndecidedRoundsResultOffersNothingToPress) {
    auto in = bidding();
    in.bidBar.reset();
    in.view.phase = GamePhase::done;
    in.resultButtons = {true, true};
    in.onNewMatch = [this] { log("new"); };
    for (const auto winner : {std::optional<MatchWinner>(), std::optional(MatchWinner::tiebreak)}) {
        RoundResult result;
        result.usTotal = 42;
        result.matchWinner = winner;
        in.result = result;
        table.setInputs(in);
        const QImage before = shot();
        for (const auto& item : table.accessItems())
            EXPECT_FALSE(item.press) << item.name.toStdString();
        for (const auto key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space,
                               Qt::Key_Backtab, Qt::Key_Enter}) {
            QTest::keyClick(&table, key);
            EXPECT_EQ(focused(), QString());
        }
        EXPECT_EQ(shot(), before);
    }
    EXPECT_TRUE(calls.empty());
}

// Escape on the claim panel cancels the claim, as its cancel button does, wherever Tab is.
TEST_F(TableKeyboardTest, EscapeCancelsTheFoujaClaim) {
    auto in = bidding();
    in.bidBar.reset();
    in.view.phase = GamePhase::playing;
    in.view.myFoujaClaim = true;
    in.onCancelFouja = [this] { log("cancel"); };
    in.onAccuseFouja = [this](int seat) { log(QString::number(seat)); };
    table.setInputs(in);
    QTest::keyClick(&table, Qt::Key_Escape);
    QTest::keyClick(&table, Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("الخصم يمينك"));
    QTest::keyClick(&table, Qt::Key_Escape);
    EXPECT_EQ(calls, (std::vector<QString>{"cancel", "cancel"}));
}

TEST_F(TableKeyboardTest, TheFocusedActionWearsARingAndIsReportedFocused) {
    table.setInputs(bidding());
    const QImage before = shot();
    for (int i = 0; i < 4; ++i) QTest::keyClick(&table, Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("الرسائل"));
    const QRectF button = table.accessItems()[size_t(*table.focusedItem())].rect;
    const QImage after = shot();
    // The ring: pixels just outside the button change, the button itself does not.
    int ringChanged = 0;
    for (int x = int(button.left()); x < int(button.right()); ++x) {
        const int y = int(button.top()) - 2;
        if (before.pixel(x, y) != after.pixel(x, y)) ++ringChanged;
    }
    EXPECT_GT(ringChanged, int(button.width()) / 4);
    EXPECT_EQ(before.pixel(button.center().toPoint()), after.pixel(button.center().toPoint()));
    // Nothing else moved: far from the button the two pictures agree.
    EXPECT_EQ(before.copy(0, 0, 300, 300), after.copy(0, 0, 300, 300));

    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(&table);
    ASSERT_NE(canvas->focusChild(), nullptr);
    EXPECT_EQ(canvas->focusChild()->text(QAccessible::Name), QStringLiteral("الرسائل"));
    EXPECT_TRUE(canvas->focusChild()->state().focused);

    // A click puts the keyboard's place away with its ring.
    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(450, 20));
    EXPECT_EQ(focused(), QString());
    EXPECT_EQ(shot(), before);
}

TEST_F(TableKeyboardTest, EscapeClearsAChoiceButNeverLeavesAMatchInPlay) {
    auto in = bidding();
    in.bidBar.reset();
    in.view.phase = GamePhase::playing;
    table.setInputs(in);
    QTest::keyClick(&table, Qt::Key_Right);
    ASSERT_TRUE(table.handFan().selected().has_value());
    QKeyEvent clear(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&table, &clear);
    EXPECT_TRUE(clear.isAccepted());
    EXPECT_FALSE(table.handFan().selected().has_value());
    // Nothing chosen: still taken while the match goes on...
    QKeyEvent stray(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&table, &stray);
    EXPECT_TRUE(stray.isAccepted());
    // ...but passed on once it is decided, and to a spectator.
    RoundResult result;
    result.matchWinner = MatchWinner::team1;
    in.result = result;
    table.setInputs(in);
    QKeyEvent over(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&table, &over);
    EXPECT_FALSE(over.isAccepted());
    in.result.reset();
    in.spectating = true;
    in.allowed = {};
    table.setInputs(in);
    QKeyEvent watching(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&table, &watching);
    EXPECT_FALSE(watching.isAccepted());
}

// Only what the bid bar paints takes a tap: the chat button beside its options still opens.
TEST_F(TableKeyboardTest, TheChatButtonBesideTheBidBarTakesItsTap) {
    table.setInputs(bidding());
    const QRectF chat = table.tableLayout()[TableRow::tableControls].rect;
    ASSERT_TRUE(table.bidBar()->rect().intersects(chat));
    QTest::mouseClick(&table, Qt::LeftButton, {}, chat.center().toPoint());
    // The options still bid.
    QTest::mouseClick(&table, Qt::LeftButton, {}, table.bidOptionRect(0)->center().toPoint());
    EXPECT_EQ(calls, (std::vector<QString>{"chat", "P"}));
}

}  // namespace
}  // namespace vorlen
