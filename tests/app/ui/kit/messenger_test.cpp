/*
 * Checks how the messenger times, replaces, queues and merges messages. Each case posts messages,
 * moves the fixture's time forward with advance() in milliseconds, and reads back the text, style,
 * geometry and waiting count.
 */
#include <gtest/gtest.h>

#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

using Style = Messenger::Style;

class MessengerTest : public test::UiTest {};

// The steps of 1999 and then 1 pin the toast's end to exactly 2000 ms: it is still up one
// millisecond before and gone at that moment.
TEST_F(MessengerTest, ToastStaysTwoSecondsCentredAndFloating) {
    messenger().toast("Demande envoyée");
    EXPECT_EQ(messenger().currentText(), "Demande envoyée");
    EXPECT_EQ(messenger().currentStyle(), Style::Floating);
    const QRectF box = messenger().messageRect();
    EXPECT_NEAR(box.center().x(), frame.width() / 2.0, 1);
    EXPECT_LT(box.bottom(), frame.height());
    advance(1999);
    EXPECT_TRUE(messenger().showing());
    advance(1);
    EXPECT_FALSE(messenger().showing());
}

// A toast does not wait behind the floating message. The waiting count stays 0, and the old text
// is dropped rather than resumed.
TEST_F(MessengerTest, ToastFirstHidesTheMessageShowing) {
    messenger().floating("Ancien");
    advance(500);
    messenger().toast("Nouveau");
    EXPECT_EQ(messenger().currentText(), "Nouveau");
    EXPECT_EQ(messenger().waiting(), 0);
    advance(2000);
    EXPECT_FALSE(messenger().showing());  // the old one does not come back
}

TEST_F(MessengerTest, MessagesThatDoNotHideWaitTheirTurn) {
    messenger().floating("Ami ajouté");
    messenger().bar("Achat réussi", 2000);
    EXPECT_EQ(messenger().currentText(), "Ami ajouté");
    EXPECT_EQ(messenger().waiting(), 1);
    // With no time given, the floating message holds for 4000 ms before the waiting bar takes
    // over, so 3999 still shows it and one more millisecond switches.
    advance(3999);
    EXPECT_EQ(messenger().currentText(), "Ami ajouté");
    advance(1);
    EXPECT_EQ(messenger().currentText(), "Achat réussi");
    EXPECT_EQ(messenger().currentStyle(), Style::Bar);
    EXPECT_EQ(messenger().messageRect().width(), frame.width());  // along the whole edge
    advance(2000);
    EXPECT_FALSE(messenger().showing());
}

TEST_F(MessengerTest, BarThatHidesFirstReplacesAtOnceAndKeepsItsOwnTime) {
    messenger().bar("Un", 4000);
    advance(3000);
    // With the third argument true, "Deux" replaces at once at 3000 and ends at 3000 + 4000 =
    // 7000; the first bar's end at 4000 falls inside that span and hides nothing.
    messenger().bar("Deux", 4000, true);
    advance(1500);  // the first one's end passes without effect
    EXPECT_EQ(messenger().currentText(), "Deux");
    advance(2500);
    EXPECT_FALSE(messenger().showing());
}

TEST_F(MessengerTest, BurstOfMessagesIsCoalescedAndBounded) {
    for (int i = 0; i < 20; ++i) messenger().bar("Connexion impossible", 2000);
    EXPECT_EQ(messenger().waiting(), 0);  // repeats of the one showing
    for (int i = 0; i < 20; ++i) messenger().bar(QString("Erreur %1").arg(i % 5), 2000);
    EXPECT_EQ(messenger().waiting(), Messenger::kMaxWaiting);
    // The newest wait; everything is gone after the bound, not after half a minute.
    advance(2000);
    EXPECT_EQ(messenger().currentText(), "Erreur 2");
    // Only kMaxWaiting bars are left waiting, and each shows for its own 2000 ms, so kMaxWaiting ×
    // 2000 ms more empties the queue.
    advance(2000 * Messenger::kMaxWaiting);
    EXPECT_FALSE(messenger().showing());
}

TEST_F(MessengerTest, RepeatedToastStaysUpOnceForItsFullTime) {
    messenger().toast("Copié");
    advance(1500);
    // The repeat at 1500 ms neither queues nor stacks; the toast stays up until 2000 ms after the
    // repeat.
    messenger().toast("Copié");
    EXPECT_EQ(messenger().waiting(), 0);
    advance(1999);
    EXPECT_EQ(messenger().currentText(), "Copié");
    advance(1);
    EXPECT_FALSE(messenger().showing());
}

}  // namespace
}  // namespace vorlen
