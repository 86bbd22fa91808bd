/*
 * Tests TextField in its text, digits, password and multi-line kinds, along with the free
 * functions digitsOnly and capLength. The fixture hosts fields on a page set as the navigator's
 * root and waits for the frame to become the active window. field() places and focuses a new
 * field, and paste() goes through the system clipboard and Ctrl+V. Cases cover length caps, digit
 * filtering, password reveal, multi-line growth, line layout in both scripts, Enter inside a
 * dialog, the error look under a theme change, forced direction and borderless boxes.
 */
#include <QApplication>
#include <QClipboard>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/text_field.h"
#include "tests/support/field_look.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

class TextFieldTest : public test::UiTest {
protected:
    TextFieldTest() {
        navigator().setRoot(page);
        frame.activateWindow();
        // field() calls setFocus, which gives keyboard focus only inside the active window, so the
        // frame must be active before any key click reaches an editor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    TextField* field(TextField::Kind kind = TextField::Kind::Text) {
        auto* f = new TextField(kind, page);
        f->setGeometry(10, 10, 300, 120);
        f->show();
        f->setFocus();
        return f;
    }
    void paste(TextField* f, const QString& text) {
        QApplication::clipboard()->setText(text);
        // Ctrl+V goes through the editor's own paste, so the field's filtering and length cap
        // apply to the clipboard text.
        QTest::keyClick(f->editor(), Qt::Key_V, Qt::ControlModifier);
    }
    QWidget* page = new QWidget;
};

TEST(TextFieldRules, DigitsAndLengthCap) {
    EXPECT_EQ(digitsOnly("06 12-34"), "061234");
    // Digits of other scripts come out as Latin digits, and the letter drops.
    EXPECT_EQ(digitsOnly(QStringLiteral("\u0660\u0666\u06F1x2")), "0612");
    EXPECT_EQ(digitsOnly(QStringLiteral("\u2463")), "");  // a circled digit is not a digit to type
    struct Case {
        QString edited;
        int cursor;
        QString before;
        int max;
        QString expected;
        int cursorAfter;
    };
    // In the second case the paste put XYZ at 2, but abc leaves room for only one more character
    // under the cap of 4, so only X stays and the cursor moves to 3, just after it. A value
    // already over the cap may lose characters but never gain one, and the cursor then ends at the
    // end of what is kept.
    for (const Case& c : {
             Case{"abcd", 4, "abc", 5, "abcd", 4},          // under the limit
             Case{"abXYZc", 5, "abc", 4, "abXc", 3},        // a paste cut to fit
             Case{"abcdefX", 7, "abcdef", 4, "abcdef", 6},  // a longer value does not grow
             Case{"abcde", 5, "abcdef", 4, "abcde", 5},     // but may shrink
         }) {
        int cursor = c.cursor;
        EXPECT_EQ(capLength(c.edited, cursor, c.before, c.max), c.expected)
            << c.edited.toStdString();
        EXPECT_EQ(cursor, c.cursorAfter) << c.edited.toStdString();
    }
}

TEST_F(TextFieldTest, MaxLengthRefusesTypingButKeepsALongerValue) {
    TextField* name = field();
    name->setMaxLength(5);
    QTest::keyClicks(name->editor(), "Moussa Ba");
    EXPECT_EQ(name->text(), "Mouss");
    // setText keeps a value over the cap. Typing onto it is refused, while Backspace still
    // shortens it.
    name->setText("Mohamed Lemine");  // an existing, longer name
    EXPECT_EQ(name->text(), "Mohamed Lemine");
    QTest::keyClicks(name->editor(), "x");
    EXPECT_EQ(name->text(), "Mohamed Lemine");
    QTest::keyClick(name->editor(), Qt::Key_Backspace);
    EXPECT_EQ(name->text(), "Mohamed Lemin");
}

TEST_F(TextFieldTest, DigitsFieldTakesPastedNumbersAndKeepsLatinDigits) {
    TextField* phone = field(TextField::Kind::Digits);
    phone->setMaxLength(8);
    // Spaces drop, and the ten digits are cut to the cap of 8.
    paste(phone, "22 12 34 56 78");
    EXPECT_EQ(phone->text(), "22123456");
    phone->setText("");
    paste(phone, QStringLiteral("\u0662\u0662a"));
    EXPECT_EQ(phone->text(), "22");
}

TEST_F(TextFieldTest, PasswordIsHiddenUntilRevealedByItsButton) {
    TextField* password = field(TextField::Kind::Password);
    password->setText("secret");
    auto* line = qobject_cast<QLineEdit*>(password->editor());
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    // Six characters give six bullets, one mask character per character.
    EXPECT_EQ(line->displayText(), QStringLiteral("••••••"));  // the bullet, not a larger dot
    auto* reveal = password->findChild<IconButton*>();
    ASSERT_NE(reveal, nullptr);
    QTest::mouseClick(reveal, Qt::LeftButton);
    EXPECT_EQ(line->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(password->revealed());
    QTest::mouseClick(reveal, Qt::LeftButton);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
}

TEST_F(TextFieldTest, MultiLineGrowsToItsMaximumAndCapsPastes) {
    TextField* message = field(TextField::Kind::MultiLine);
    // The field holds between 1 and 4 lines. The typed a plus six Returns makes seven lines, and
    // the editor's height stops between three and five single-line heights instead of growing to
    // seven.
    message->setLines(1, 4);
    message->setMaxLength(20);
    const int oneLine = message->editor()->height();
    QTest::keyClicks(message->editor(), "a");
    for (int i = 0; i < 6; ++i) QTest::keyClick(message->editor(), Qt::Key_Return);
    EXPECT_EQ(message->text().count('\n'), 6);  // Enter starts a line when nothing submits
    const int tall = message->editor()->height();
    EXPECT_GT(tall, 3 * oneLine);
    EXPECT_LT(tall, 5 * oneLine);
    message->setText("");
    paste(message, QString(50, 'x'));
    // The 50-character paste is cut to the cap of 20.
    EXPECT_EQ(message->text().size(), 20);
}

// Every line up to the maximum shows whole, also in Arabic, whose lines stand taller than the
// field's Latin font (a report once showed its second Arabic line cut under a scroll bar).
TEST_F(TextFieldTest, MultiLineShowsEveryLineWholeInEitherScript) {
    const QString texts[] = {
        QStringLiteral("Il a quitté la partie trois fois de suite et insulte dans le chat, "
                       "encore et encore."),
        QStringLiteral("غادر المباراة ثلاث مرات متتالية ويشتم في الدردشة مرة بعد مرة."),
    };
    for (const QString& text : texts) {
        TextField* report = field(TextField::Kind::MultiLine);
        // Both texts wrap to at least two of up to four lines. A scroll bar maximum of 0 means
        // every wrapped line fits without scrolling.
        report->setLines(2, 4);
        report->setText(text);
        settle();
        auto* area = qobject_cast<QPlainTextEdit*>(report->editor());
        ASSERT_GE(area->document()->firstBlock().layout()->lineCount(), 2);
        EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << text.toStdString();
        delete report;
    }
}

TEST_F(TextFieldTest, EnterSubmitsOnceInsideADialog) {
    auto* card = new DialogCard("Nom", "");
    auto* name = new TextField;
    card->layout()->addWidget(name);
    GoldButton* save = card->addMainAction("Enregistrer");
    int saves = 0, submits = 0;
    QObject::connect(save, &QAbstractButton::clicked, [&] { ++saves; });
    auto dialog = navigator().showDialog(card);
    name->setFocus();
    // Without a listener Enter presses the dialog's main action...
    QTest::keyClick(name->editor(), Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    // ...with one, the field's own submit runs and nothing else.
    QObject::connect(name, &TextField::submitted, [&] { ++submits; });
    QTest::keyClick(name->editor(), Qt::Key_Return);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(saves, 1);
}

TEST_F(TextFieldTest, ErrorLineAndFrameFollowTheTheme) {
    TextField* f = field();
    f->setLabel("Code");
    f->setError("Code invalide");
    settle();
    auto* error = f->findChild<QWidget*>("field.error");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    auto textColour = [&] { return f->editor()->palette().color(QPalette::Text); };
    EXPECT_EQ(textColour(), themes.theme().textPrimary);
    // A theme change after the field was built recolours its editor without building it again.
    themes.setTheme(VorlenTheme::all()[4]);  // the light palette
    EXPECT_EQ(textColour(), VorlenTheme::all()[4].textPrimary);
    // The frame is drawn in the danger colour along its edge.
    const QImage shot = f->grab().toImage();
    const QWidget* box = f->editor()->parentWidget();
    // Samples the middle of the box's top edge. The sum of the three channel differences must stay
    // under 90, so a blended edge pixel still passes.
    const QPoint edge = box->geometry().topLeft() + QPoint(box->width() / 2, 0);
    const QColor seen = shot.pixelColor(edge);
    const QColor danger = VorlenTheme::all()[4].danger;
    EXPECT_LT(qAbs(seen.red() - danger.red()) + qAbs(seen.green() - danger.green()) +
                  qAbs(seen.blue() - danger.blue()),
              90);
    f->setError("");
    EXPECT_FALSE(error->isVisible());
}

TEST_F(TextFieldTest, RightToLeftFieldMayBeForcedLeftToRight) {
    TextField* arabic = field();
    TextField* code = field();
    // The forced field keeps left-to-right when the frame turns right-to-left, while the other
    // field follows the frame; the direction is set back afterwards.
    code->setLeftToRight(true);
    frame.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(arabic->editor()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(code->editor()->layoutDirection(), Qt::LeftToRight);
    frame.setLayoutDirection(Qt::LeftToRight);
}

TEST_F(TextFieldTest, BorderlessFieldsAreFilledBoxesOfTheirOwnRadius) {
    const VorlenTheme& theme = themes.theme();
    TextField* bordered = field();
    // Each field is sized to its hint height, so its look is sampled on a box of its natural
    // height.
    bordered->resize(300, bordered->sizeHint().height());
    TextField* round = field(TextField::Kind::MultiLine);
    round->setBorderless(&VorlenTheme::surfaceHigh, 24);
    round->resize(300, round->sizeHint().height());
    TextField* square = field(TextField::Kind::MultiLine);
    square->setBorderless(&VorlenTheme::surfaceHigh, 10);
    square->resize(300, square->sizeHint().height());
    // Focus moves to the page so that no field shows its focused look while sampled; the end of
    // the test focuses one field to check that look.
    page->setFocus();

    // The kit's default box is surface-filled; the borderless ones take their own fill.
    EXPECT_TRUE(test::near(test::fieldLook(bordered).fill, theme.surface));
    for (TextField* f : {round, square}) {
        const test::FieldLook look = test::fieldLook(f);
        EXPECT_FALSE(test::hasBorderLine(f)) << look.edge.name().toStdString();
        EXPECT_TRUE(test::near(look.fill, theme.surfaceHigh)) << look.fill.name().toStdString();
    }
    // The radius-24 box leaves the area that fillsNearCorner samples unfilled, while the radius-10
    // box fills it.
    EXPECT_FALSE(test::fillsNearCorner(round, theme.surfaceHigh));
    EXPECT_TRUE(test::fillsNearCorner(square, theme.surfaceHigh));
    // Focus draws no line either.
    round->editor()->setFocus();
    EXPECT_FALSE(test::hasBorderLine(round));
}

}  // namespace
}  // namespace vorlen
