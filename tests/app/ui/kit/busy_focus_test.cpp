#include "app/ui/kit/busy_focus.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

#include <gtest/gtest.h>

#include "app/ui/kit/list_view.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

// A page taller than its window: a control at the top, text, and another control at the bottom
// that Qt would hand the focus to, as the profile's picture and its sign-out button.
class BusyFocusTest : public test::UiTest {
protected:
    BusyFocusTest() {
        auto* column = new QVBoxLayout(content);
        column->addWidget(control);
        for (int i = 0; i < 20; ++i) column->addWidget(new QLabel(QStringLiteral("line")));
        column->addWidget(bottom);
        scroll->setWidget(content);
        scroll->setWidgetResizable(true);
        auto* page = new QWidget;
        (new QVBoxLayout(page))->addWidget(scroll);
        frame.resize(300, 300);
        navigator().setRoot(page);
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        settle();
    }

    int scrolled() const { return scroll->verticalScrollBar()->value(); }

    QScrollArea* scroll = new QScrollArea;
    QWidget* content = new QWidget;
    QPushButton* control = new QPushButton(QStringLiteral("picture"));
    QPushButton* bottom = new QPushButton(QStringLiteral("sign out"));
};

TEST_F(BusyFocusTest, AClickedControlAtWorkKeepsThePageStillAndGetsTheFocusBack) {
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    QTest::mouseClick(control, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), control);
    setEnabledKeepingFocus(control, false);
    EXPECT_FALSE(control->isEnabled());
    EXPECT_NE(QApplication::focusWidget(), bottom);
    EXPECT_EQ(scrolled(), 0);
    EXPECT_FALSE(test::focusRingShown());
    setEnabledKeepingFocus(control, true);
    EXPECT_EQ(QApplication::focusWidget(), control);
    EXPECT_EQ(scrolled(), 0);
    EXPECT_FALSE(test::focusRingShown());
}

TEST_F(BusyFocusTest, AKeyboardUserKeepsTheRingAndAFocusMovedMeanwhileStaysWhereItWent) {
    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test::focusRingShown());
    setEnabledKeepingFocus(control, false);
    EXPECT_EQ(scrolled(), 0);
    setEnabledKeepingFocus(control, true);
    EXPECT_EQ(QApplication::focusWidget(), control);
    EXPECT_TRUE(test::focusRingShown());

    // Put elsewhere while the control works, the focus is not taken back.
    setEnabledKeepingFocus(control, false);
    bottom->setFocus(Qt::MouseFocusReason);
    setEnabledKeepingFocus(control, true);
    EXPECT_EQ(QApplication::focusWidget(), bottom);
    // Disabled and enabled without the focus, nothing moves.
    setEnabledKeepingFocus(control, false);
    setEnabledKeepingFocus(control, true);
    EXPECT_EQ(QApplication::focusWidget(), bottom);
}

// A list rebuilt under the focus (a row's action done, the rows read again) does not hand it to
// a control further down, scrolled to and ringed.
TEST_F(BusyFocusTest, AListClearedUnderTheFocusKeepsThePageStill) {
    auto* list = new ListView;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(list);
    navigator().setRoot(page);
    settle();
    std::vector<QPushButton*> rows;
    for (int i = 0; i < 30; ++i) {
        rows.push_back(new QPushButton(QStringLiteral("row")));
        list->addItem(rows.back());
    }
    settle();
    QTest::mouseClick(rows[0], Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), rows[0]);
    list->clear();
    for (int i = 0; i < 30; ++i) list->addItem(new QPushButton(QStringLiteral("row")));
    settle();
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), &frame);
    EXPECT_FALSE(test::focusRingShown());
}

}  // namespace
}  // namespace vorlen
