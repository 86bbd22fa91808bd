/*
 * Tests the popup menu that showMenu opens under an anchor button. The fixture puts an icon button
 * on a page set as the navigator's root. open() starts a two-line menu, with one line in the
 * danger colour, and settles so the menu shows. record turns the menu's answer into outcome: the
 * outer layer stays empty until the menu resolves, and the inner layer is empty on dismissal. The
 * tests check that answer, and where the panel lands against its anchor and the window.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/overlay_layer.h"
#include "app/ui/kit/popup_menu.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

// Awaiting inside a coroutine lets a test hold the answer without blocking. outcome is reset
// before each open, so has_value() means this menu has answered.
QCoro::Task<> record(QCoro::Task<std::optional<QString>> menu,
                     std::optional<std::optional<QString>>& outcome) {
    outcome = co_await std::move(menu);
}

class PopupMenuTest : public test::UiTest {
protected:
    PopupMenuTest() {
        auto* page = new QWidget;
        button = new IconButton(Icon::info, page);
        button->setGeometry(700, 40, 40, 40);
        navigator().setRoot(page);
    }

    void open() {
        task = record(
            showMenu(navigator(), button,
                     {{QStringLiteral("report"), QStringLiteral("Signaler")},
                      {QStringLiteral("block"), QStringLiteral("Bloquer"), &VorlenTheme::danger}}),
            outcome);
        settle();
    }

    QWidget* panel() { return navigator().findChild<QWidget*>("popupMenu"); }

    IconButton* button;
    std::optional<std::optional<QString>> outcome;
    QCoro::Task<> task;
};

TEST_F(PopupMenuTest, AnswersTheChosenValueOrNothingWhenDismissed) {
    open();
    QTest::mouseClick(navigator().findChild<MenuLine*>("popupMenu.block"), Qt::LeftButton);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(*outcome, QStringLiteral("block"));

    outcome.reset();
    open();
    // At x 3 the click is far from the panel anchored near x 700, so it lands on the overlay
    // itself and dismisses the menu.
    QTest::mouseClick(navigator().findChild<OverlayLayer*>(), Qt::LeftButton, {}, QPoint(3, 500));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value());

    outcome.reset();
    open();
    QTest::keyClick(navigator().findChild<OverlayLayer*>(), Qt::Key_Escape);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value());
}

TEST_F(PopupMenuTest, HangsUnderItsAnchorAlignedToTheReadingEnd) {
    for (const bool french : {true, false}) {
        useLanguage(french);
        // A menu button at the end of a top bar.
        button->move(french ? 700 : 60, 40);
        outcome.reset();
        open();
        const QRect anchor(button->mapTo(&navigator(), QPoint()), button->size());
        const QRect menu(panel()->mapTo(&navigator(), QPoint()), panel()->size());
        // QRect::bottom() is top + height - 1, so a 40 px button at y 40 has bottom 79 and the
        // menu must start at 80, the first row under it.
        EXPECT_EQ(menu.top(), anchor.bottom() + 1);
        EXPECT_LT(menu.width(), 300);  // as wide as its lines, not a dialog's width
        if (french) {
            EXPECT_EQ(menu.right(), anchor.right());
        } else {
            EXPECT_EQ(menu.left(), anchor.left());
        }
        // Kept inside the window.
        EXPECT_TRUE(navigator().rect().contains(menu)) << french;
        // Closing the menu before the next round leaves a single popupMenu for panel() to find.
        navigator().popUntilFirst();
        settle();
    }
    // A button too near the edge: the menu moves in rather than leave the window.
    useLanguage(true);
    // A 40 px button placed 44 px from the right and bottom edges leaves only 4 px below it, too
    // little for the menu.
    button->move(navigator().width() - 44, navigator().height() - 44);
    open();
    const QRect menu(panel()->mapTo(&navigator(), QPoint()), panel()->size());
    EXPECT_TRUE(navigator().rect().contains(menu));
    EXPECT_LE(menu.bottom(), button->y());  // above it, as there is no room under it
}

}  // namespace
}  // namespace vorlen
