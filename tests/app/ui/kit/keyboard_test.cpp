/*
 * Checks the kit's keyboard behaviour: an open dialog keeps Tab inside itself, Enter presses the
 * main action or the button Tab chose, busy or disabled buttons take no press, Escape closes only
 * dismissible overlays, and a focus ring shows for keyboard focus but not for a click.
 * KeyboardTest puts one page button under the navigator's root in an active window, and openDialog
 * opens a two-action dialog above it. Each test counts clicks in the shared counters to tell which
 * button a key reached. Focus is set before keys are sent, because key sends to whatever widget
 * holds focus.
 */
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include <gtest/gtest.h>

#include "app/ui/kit/app_style.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/overlay_layer.h"
#include "app/ui/kit/text_field.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

// A page with one button under whatever opens above it, in an active window so that focus
// and keys behave as for a player.
class KeyboardTest : public test::UiTest {
protected:
    KeyboardTest() {
        auto* column = new QVBoxLayout(root);
        column->addWidget(pageButton);
        QObject::connect(pageButton, &QAbstractButton::clicked, [this] { ++pageClicks; });
        navigator().setRoot(root);
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        // Mouse focus gives the page button focus without the keyboard ring, which later tests
        // grab as their unfocused picture.
        pageButton->setFocus(Qt::MouseFocusReason);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // If nothing holds focus, the ASSERT records a fatal failure and returns from this helper
        // without sending the key.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    // A dialog with a flat action and a main action; counts their presses.
    DialogCard* openDialog(OverlayStyle style = {}) {
        auto* card = new DialogCard("Quitter ?", "La partie sera perdue.");
        cancel = card->addAction("Retour");
        main = card->addMainAction("Quitter");
        QObject::connect(cancel, &QAbstractButton::clicked, [this] { ++cancelClicks; });
        QObject::connect(main, &QAbstractButton::clicked, [this] { ++mainClicks; });
        dialog = navigator().showDialog(card, style);
        return card;
    }

    QWidget* root = new QWidget;
    GoldButton* pageButton = new GoldButton("Jouer");
    // openDialog connects the dialog's two counters; the page button's counter is connected in the
    // constructor.
    int pageClicks = 0, cancelClicks = 0, mainClicks = 0;
    TextButton* cancel = nullptr;
    GoldButton* main = nullptr;
    QCoro::Task<QVariant> dialog;
};

TEST_F(KeyboardTest, OpenDialogKeepsTheKeyboardInsideItself) {
    DialogCard* card = openDialog();
    EXPECT_EQ(QApplication::focusWidget(), main);
    // Five Tabs is more than the two actions, so focus wraps round at least once and must still be
    // inside the card.
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Tab);
        EXPECT_TRUE(card->isAncestorOf(QApplication::focusWidget())) << "tab " << i;
    }
    key(Qt::Key_Backtab);
    EXPECT_TRUE(card->isAncestorOf(QApplication::focusWidget()));
    // Space presses whichever action holds focus, and never the page button under the dialog.
    key(Qt::Key_Space);
    EXPECT_EQ(pageClicks, 0);
    EXPECT_EQ(cancelClicks + mainClicks, 1);
}

TEST_F(KeyboardTest, EnterPressesTheMainActionAndTheFocusedButton) {
    openDialog();
    // Focus opens on the main action, so Return here presses it.
    key(Qt::Key_Return);
    EXPECT_EQ(mainClicks, 1);
    key(Qt::Key_Tab);  // to "Retour"
    ASSERT_EQ(QApplication::focusWidget(), cancel);
    // With focus on Retour, Enter presses the focused button and not the main action, so
    // mainClicks stays 1.
    key(Qt::Key_Enter);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_EQ(mainClicks, 1);
}

TEST_F(KeyboardTest, BusyAndDisabledButtonsTakeNoPress) {
    openDialog();
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const std::vector<Case> presses = {
        {"space", [&] { QTest::keyClick(main, Qt::Key_Space); }},
        {"enter in the dialog", [&] { key(Qt::Key_Return); }},
        {"mouse", [&] { QTest::mouseClick(main, Qt::LeftButton); }},
    };
    for (bool busy : {true, false}) {
        // Each state is tried alone: busy but enabled in the first round, idle but disabled in the
        // second.
        main->setBusy(busy);
        main->setEnabled(busy);  // the second round: idle but disabled
        for (const Case& c : presses) {
            main->setFocus(Qt::TabFocusReason);
            c.press();
            EXPECT_EQ(mainClicks, 0) << c.name << (busy ? " while busy" : " while disabled");
        }
    }
    // Busy was left false by the second round, so enabling alone makes the button pressable again;
    // the one counted press shows that the earlier zeros came from the states and not from presses
    // that never arrived.
    main->setEnabled(true);
    main->setFocus(Qt::TabFocusReason);
    QTest::keyClick(main, Qt::Key_Space);
    EXPECT_EQ(mainClicks, 1);
}

TEST_F(KeyboardTest, EscapeClosesOnlyWhatATapBesideMayClose) {
    for (bool sheet : {false, true}) {
        for (bool dismissible : {false, true}) {
            // The navigator's depth counts the root page as 1, so 1 means Escape closed the
            // overlay and 2 means it stayed open.
            OverlayStyle style = sheet ? Navigator::sheetStyle() : OverlayStyle{};
            style.dismissible = dismissible;
            auto* panel = new GoldButton("OK");
            auto route =
                sheet ? navigator().showSheet(panel, style) : navigator().showDialog(panel, style);
            key(Qt::Key_Escape);
            EXPECT_EQ(navigator().depth(), dismissible ? 1 : 2)
                << (sheet ? "sheet" : "dialog") << " dismissible " << dismissible;
            // The stack is cleared back to the root and settled, so each of the four rounds starts
            // at depth 1.
            navigator().popUntilFirst();
            settle();
        }
    }
}

// Pixels (nearly) in the palette's text colour that `ring` has and `clicked` has not.
int ringPixels(const QImage& clicked, const QImage& ring, const QColor& ink) {
    // A pixel counts only if it changed between the two grabs and lies within 30 summed levels of
    // the ink, so the button's own text, the same in both, is not counted.
    int count = 0;
    for (int y = 0; y < ring.height(); ++y) {
        for (int x = 0; x < ring.width(); ++x) {
            const QColor c = ring.pixelColor(x, y);
            const int off = qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) +
                            qAbs(c.blue() - ink.blue());
            if (ring.pixel(x, y) != clicked.pixel(x, y) && off < 30) ++count;
        }
    }
    return count;
}

TEST_F(KeyboardTest, KeyboardFocusShowsARingAndAClickDoesNot) {
    openDialog();
    const QColor ink = VorlenTheme::of(cancel).textPrimary;
    // Tab goes round the two actions of the dialog: the main one, then "Retour".
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{main, cancel}) {
        button->setFocus(Qt::MouseFocusReason);
        // Clearing WA_KeyboardFocusChange makes the first grab show the button as a click leaves
        // it, with no ring.
        frame.setAttribute(Qt::WA_KeyboardFocusChange, false);
        const QImage clicked = button->grab().toImage();
        // Two Tabs go round the dialog's two actions and back to the same button, now focused by
        // the keyboard.
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button);
        const QImage ring = button->grab().toImage();
        // The ring must add more ink-coloured pixels than the button is wide, a floor that a line
        // round it passes.
        EXPECT_GT(ringPixels(clicked, ring, ink), button->width()) << button->text().toStdString();
    }
}

// The outlined button presses like the gold one: never while busy or disabled, by key or
// mouse, and it shows the keyboard's focus ring.
TEST_F(KeyboardTest, OutlinedButtonTakesNoPressBusyOrDisabledAndShowsTheFocusRing) {
    auto* outline = new OutlineButton("Rejoindre avec un code");
    root->layout()->addWidget(outline);
    int clicks = 0;
    QObject::connect(outline, &QAbstractButton::clicked, [&] { ++clicks; });
    settle();
    for (bool busy : {true, false}) {
        outline->setBusy(busy);
        outline->setEnabled(busy);  // the second round: idle but disabled
        // pressable must agree with the real key and mouse presses tried next.
        EXPECT_FALSE(pressable(outline));
        outline->setFocus(Qt::TabFocusReason);
        QTest::keyClick(outline, Qt::Key_Space);
        QTest::mouseClick(outline, Qt::LeftButton);
        EXPECT_EQ(clicks, 0) << (busy ? "busy" : "disabled");
    }
    outline->setEnabled(true);
    EXPECT_TRUE(pressable(outline));
    QTest::mouseClick(outline, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    pageButton->setFocus(Qt::MouseFocusReason);
    frame.setAttribute(Qt::WA_KeyboardFocusChange, false);
    const QImage unfocused = outline->grab().toImage();
    // From the page button, one Tab reaches the outline, the next widget in the column.
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), outline);
    const QImage ring = outline->grab().toImage();
    EXPECT_GT(ringPixels(unfocused, ring, VorlenTheme::of(outline).textPrimary), outline->width());
}

TEST_F(KeyboardTest, EnterPressesThePageButtonTabChoseButNoneAClickLeftFocused) {
    auto* other = new GoldButton("Autre");
    root->layout()->addWidget(other);
    int otherClicks = 0;
    QObject::connect(other, &QAbstractButton::clicked, [&] { ++otherClicks; });
    settle();
    const QColor ink = VorlenTheme::of(pageButton).textPrimary;
    const QImage unfocused = pageButton->grab().toImage();
    key(Qt::Key_Tab);
    // Two Tabs pass the other button and wrap back round to the page button.
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), pageButton);
    EXPECT_GT(ringPixels(unfocused, pageButton->grab().toImage(), ink), pageButton->width());
    key(Qt::Key_Return);
    key(Qt::Key_Enter);
    // Return and Enter both press the button that Tab chose.
    EXPECT_EQ(pageClicks, 2);
    pageButton->setBusy(true);
    key(Qt::Key_Return);
    EXPECT_EQ(pageClicks, 2);
    pageButton->setBusy(false);

    // A click on the button Tab reached, then on another: the clicked one keeps no ring, and
    // Enter presses nothing.
    for (GoldButton* clicked : {pageButton, other}) {
        // A click presses the button once and leaves it focused without the ring, so the Return
        // that follows presses nothing: the page goes from 2 to 3 and the other from 0 to 1 only
        // from the clicks.
        QTest::mouseClick(clicked, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), clicked);
        EXPECT_FALSE(showsFocusRing(clicked));
        if (clicked == pageButton) {
            EXPECT_EQ(ringPixels(unfocused, pageButton->grab().toImage(), ink), 0);
        }
        key(Qt::Key_Return);
    }
    EXPECT_EQ(pageClicks, 3);
    EXPECT_EQ(otherClicks, 1);
    // The keyboard chooses again.
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    EXPECT_EQ(pageClicks, 4);
}

TEST_F(KeyboardTest, NothingUnderAnOpenDialogTakesTheFocusAndItComesBackWhenItCloses) {
    auto* other = new GoldButton("Autre");
    root->layout()->addWidget(other);
    settle();
    // This is the button that focus must come back to once the dialog closes.
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), other);
    DialogCard* card = openDialog();
    settle();
    ASSERT_TRUE(card->isAncestorOf(QApplication::focusWidget()));
    key(Qt::Key_Tab);
    QWidget* inDialog = QApplication::focusWidget();
    // The page under asks for the focus itself, as the table does when it shows: it stays in
    // the dialog, where it was.
    pageButton->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), inDialog);
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Tab);
        EXPECT_TRUE(card->isAncestorOf(QApplication::focusWidget())) << "tab " << i;
    }
    // Closed, the dialog gives the focus back to the button Tab had reached, ring and all.
    key(Qt::Key_Escape);
    settle();
    ASSERT_EQ(navigator().depth(), 1);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_TRUE(showsFocusRing(other));
    // Escape closed the dialog without pressing either of its actions or the page button.
    EXPECT_EQ(pageClicks + mainClicks + cancelClicks, 0);
}

TEST_F(KeyboardTest, TabStopsOnlyWhereTheFocusShows) {
    // A scrolling part of the page, in the application's style, with a button inside.
    const std::unique_ptr<QStyle> style(makeAppStyle());
    auto* scroll = new QScrollArea;
    scroll->setStyle(style.get());
    auto* inner = new GoldButton("Dedans");
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    root->layout()->addWidget(scroll);
    settle();
    pageButton->setFocus(Qt::TabFocusReason);
    QList<QWidget*> stops;
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Tab);
        stops << QApplication::focusWidget();
    }
    // Tab stops alternate between the two buttons, so the scroll area itself never takes a stop.
    EXPECT_EQ(stops, (QList<QWidget*>{inner, pageButton, inner, pageButton}));
    // The scroll area goes back to the application's style before style, which it points to, is
    // deleted at the end of this scope.
    scroll->setStyle(nullptr);
}

TEST_F(KeyboardTest, AClosedPageLeavesTheKeyboardToThePageUnder) {
    // Builds a page whose button calls maybePop on the navigator found from the page itself.
    const auto page = [](const char* label) {
        auto* content = new QWidget;
        auto* button = new GoldButton(label);
        (new QVBoxLayout(content))->addWidget(button);
        QObject::connect(button, &QAbstractButton::clicked, content,
                         [content] { Navigator::of(content).maybePop(); });
        return std::pair{content, button};
    };
    // Closed by the keyboard or by the mouse, the page leaves the keyboard where Escape works
    // at once, without a Tab first, even when the page under has nothing to focus.
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "keyboard");
        auto* second = new QLabel("Deux");
        // The second page is a bare label with nothing to focus, yet focus must still land where
        // Escape closes it without a Tab first.
        const auto [third, thirdButton] = page("Trois");
        auto secondRoute = navigator().push(second);
        auto thirdRoute = navigator().push(third);
        settle();
        if (mouse) {
            QTest::mouseClick(thirdButton, Qt::LeftButton);
        } else {
            key(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), thirdButton);
            key(Qt::Key_Space);  // closes the third page
        }
        settle();
        EXPECT_EQ(navigator().depth(), 2);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        key(Qt::Key_Escape);  // closes the second one
        settle();
        EXPECT_EQ(navigator().depth(), 1);
    }
}

TEST_F(KeyboardTest, ASheetWithAFieldOpensWithTheKeyboardInTheField) {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    auto* field = new TextField;
    column->addWidget(field);
    auto* create = new GoldButton("Créer — 50💎");
    create->setMainAction(true);
    column->addWidget(create);
    int creates = 0;
    QObject::connect(create, &QAbstractButton::clicked, [&] { ++creates; });
    auto route = navigator().showSheet(panel);
    settle();
    // Focus opens in the field's editor and not on the main action placed after it, so typing goes
    // straight into the field.
    EXPECT_EQ(QApplication::focusWidget(), field->editor());
    QTest::keyClicks(QApplication::focusWidget(), "Coupe du soir");
    EXPECT_EQ(field->text(), QStringLiteral("Coupe du soir"));
    // Typing sends no Return, so the main action is not pressed and the sheet stays open at depth
    // 2.
    EXPECT_EQ(creates, 0);
    EXPECT_EQ(navigator().depth(), 2);
}

// A plain TEST and not the fixture, so the button paints outside any UiTest frame and must fall
// back to the classic casino theme.
TEST(KitOutsideScope, PaintedWidgetsDrawInTheDefaultPalette) {
    GoldButton button("Jouer");
    button.resize(120, 48);
    const QImage shot = button.grab().toImage();  // threw inside the paint event before
    // (60, 2) lies on the middle of the top edge; within 24 summed levels it counts as that
    // theme's light gold.
    const QColor top = shot.pixelColor(60, 2);
    const QColor gold = VorlenTheme::classicCasino().goldLight;
    EXPECT_LT(qAbs(top.red() - gold.red()) + qAbs(top.green() - gold.green()) +
                  qAbs(top.blue() - gold.blue()),
              24);
}

}  // namespace
}  // namespace vorlen
