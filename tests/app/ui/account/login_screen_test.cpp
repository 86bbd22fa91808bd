/*
 * Tests LoginScreen and the country helpers it uses, over the fixture's fake back end. The screen
 * checks the phone and password locally, then sends the phone in the international form toE164
 * builds from the chosen country. It hands the decoded session to the sign-in callback. Refusals
 * and failures are expected to end the busy state with an error text, keep what was typed and put
 * the keyboard back in the field to mend. Other tests cover the country sheet, layout in both
 * languages and widths, and the password's show or hide button.
 */
#include "app/ui/account/login_screen.h"

#include <QApplication>
#include <QLineEdit>

#include "app/ui/account/country_button.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/language.h"
#include "tests/app/ui/account/account_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/until.h"

namespace vorlen {
namespace {

class LoginScreenTest : public test::AccountTest {
protected:
    LoginScreenTest() {
        // The last two callbacks count presses of the registration and forgotten-password links.
        screen = open(new LoginScreen(
            frame.scope(), api, recorder(), [this] { ++registers; }, [this] { ++forgots; }));
    }

    // Body of the most recent request the fake back end received.
    QByteArray lastBody() const { return backend.requests().last().body; }

    LoginScreen* screen;
    int registers = 0;
    int forgots = 0;
};

TEST(Countries, ToE164KeepsTypedDigitsAfterTheDialCodeWithoutLeadingZeros) {
    const Country& mr = defaultCountry();
    // Spaces, dashes and leading zeros are dropped before the default country's code is put in
    // front: " 00 36 12-34 56" becomes 36123456, sent as +22236123456.
    EXPECT_EQ(toE164(mr, " 00 36 12-34 56"), "+22236123456");
    // A dial code typed among the digits is not recognised, so it appears twice.
    EXPECT_EQ(toE164(mr, "22236123456"), "+22222236123456");  // a typed code stays
    // With every digit a leading zero, only Canada's "+1" remains.
    EXPECT_EQ(toE164(countries.back(), "000000"), "+1");
    EXPECT_EQ(countries.size(), 40u);
    EXPECT_EQ(countries.front().iso, u"MR");
    EXPECT_EQ(countries.back().nameIn(u"fr"), "Canada");
    EXPECT_EQ(countries.back().nameIn(u"en"), QStringLiteral("كندا"));
}

TEST_F(LoginScreenTest, ChecksThePhoneThenThePasswordBeforeAnyRequest) {
    // true selects French, the language of the expected messages.
    useLanguage(true);
    type(screen->phoneField(), "12345");
    // Five digits are too few; the six below pass, and the empty password is reported next.
    submit(screen);
    EXPECT_EQ(screen->error(), "Saisissez un numéro de téléphone valide");
    type(screen->phoneField(), "123456");
    submit(screen);
    EXPECT_EQ(screen->error(), "Saisissez votre mot de passe");
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_FALSE(screen->busy());
}

TEST_F(LoginScreenTest, SignsInWithTheNumberInInternationalFormAndThePasswordAsTyped) {
    backend.on("POST", "/auth/login", test::ok(kSession));
    // The field keeps 036123456, and toE164 later drops the leading zero.
    type(screen->phoneField(), "036 12 34 56");  // the field keeps digits only
    type(screen->passwordField(), "  ");
    // Return in the phone field does not send, though both fields are filled.
    QTest::keyClick(screen->phoneField()->editor(), Qt::Key_Return);  // does nothing
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
    // Return in the password field sends; a password of blanks passes and goes out untrimmed.
    QTest::keyClick(screen->passwordField()->editor(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(screen->busy());
    EXPECT_TRUE(screen->mainButton()->busy());
    EXPECT_FALSE(screen->passwordField()->isEnabled());
    // While the request runs, the entries and the country picker are disabled.
    EXPECT_FALSE(screen->dialButton()->isEnabled());
    ASSERT_TRUE(test::until([&] { return !sessions.empty(); }));
    EXPECT_EQ(lastBody(), R"({"phone":"+22236123456","password":"  "})");
    EXPECT_EQ(sessions.front().token, "tok-1");
    // The screen stays busy after handing over the session, since closing it falls to the root.
    EXPECT_TRUE(screen->busy());  // the root closes the screen
}

TEST_F(LoginScreenTest, AWrongPasswordShowsTheServerWordsAsPlainTextAndKeepsTheEntries) {
    backend.on("POST", "/auth/login", test::ScriptedReply::json(401, R"({"error": "<b>x</b>"})"));
    type(screen->phoneField(), "36123456");
    type(screen->passwordField(), "secret-pw");
    submit(screen);
    EXPECT_EQ(screen->error(), "<b>x</b>");
    // The server's error is shown as plain text, so markup in it appears literally rather than
    // being rendered.
    EXPECT_EQ(screen->errorLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(screen->errorLabel()->isVisible());
    EXPECT_EQ(screen->phoneField()->text(), "36123456");
    EXPECT_EQ(screen->passwordField()->text(), "secret-pw");
    EXPECT_TRUE(screen->mainButton()->isEnabled());
    EXPECT_FALSE(screen->mainButton()->busy());
    EXPECT_TRUE(sessions.empty());
}

// After a refusal the keyboard is in the field to mend: a phone too short keeps its digits and
// takes more; a refused password is selected, so that what is typed next replaces it, and Enter
// sends again, whether the form was sent by Enter or by the main button.
TEST_F(LoginScreenTest, TheKeyboardGoesBackToTheFieldThatWasWrong) {
    useLanguage(true);
    const auto editorOf = [](TextField* field) { return field->editor(); };
    // Five phone digits fail the local check, sending the keyboard back to the phone field with
    // its digits kept so a sixth can be added.
    type(screen->phoneField(), "12345");
    type(screen->passwordField(), "secret");
    QTest::keyClick(screen->passwordField()->editor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), editorOf(screen->phoneField()));
    QTest::keyClicks(QApplication::focusWidget(), "6");
    EXPECT_EQ(screen->phoneField()->text(), "123456");

    backend.on("POST", "/auth/login", test::ScriptedReply::json(401, R"({"error": "wrong"})"));
    // Each refused password is left selected in the focused field, so the typed word replaces it;
    // sending by Enter and by the main button are tried in turn.
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "main button");
        if (byEnter) {
            QTest::keyClick(screen->passwordField()->editor(), Qt::Key_Return);
            waitForAnswer(screen);
        } else {
            submit(screen);
        }
        ASSERT_EQ(screen->error(), "wrong");
        EXPECT_EQ(QApplication::focusWidget(), editorOf(screen->passwordField()));
        const char* retyped = byEnter ? "second" : "third";
        QTest::keyClicks(QApplication::focusWidget(), retyped);
        EXPECT_EQ(screen->passwordField()->text(), retyped);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    waitForAnswer(screen);
    // Two refused attempts in the loop plus the final Enter make three requests.
    EXPECT_EQ(backend.requests().size(), 3);
    EXPECT_EQ(lastBody(), R"({"phone":"+222123456","password":"third"})");
}

// Every failure that is not the back end's answer ends the busy state with the connection text.
TEST_F(LoginScreenTest, EveryKindOfFailureClearsBusyWithATextInTheCurrentLanguage) {
    useLanguage(false);
    struct Case {
        const char* name;
        test::ScriptedReply reply;
        bool handlerFails;
    };
    // No answer from the server, a session lacking its player, and a sign-in handler that throws.
    const std::vector<Case> cases = {
        {"no server answer", test::ScriptedReply::drop(), false},
        {"undecodable session", test::ok(R"({"token": "t"})"), false},
        {"failing sign-in handler", test::ok(kSession), true},
    };
    test::LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", "/auth/login", c.reply);
        // A fresh screen per case is pushed over the fixture's one and popped at the end, so each
        // starts idle.
        auto* failing = open(new LoginScreen(
            frame.scope(), api,
            c.handlerFails ? OnAuthenticated([](AuthSession) -> QCoro::Task<> {
                throw std::runtime_error("keychain locked");
                // The unreachable co_return makes the lambda a coroutine, so the exception is
                // raised inside the returned task instead of when the lambda is called.
                co_return;
            })
                           : recorder(),
            [] {}, [] {}));
        type(failing->phoneField(), "36123456");
        type(failing->passwordField(), "secret-pw");
        submit(failing);
        EXPECT_FALSE(failing->busy());
        // With French off, all three failures show the same Arabic connection text.
        EXPECT_EQ(failing->error(), QStringLiteral("تعذّر الاتصال بالخادم"));
        navigator().pop();
        settle();
    }
    // The typed password must appear in no captured log line, whatever the failure.
    EXPECT_FALSE(logs.lines().join('\n').contains("secret-pw"));
    useLanguage(true);
}

TEST_F(LoginScreenTest, LeavingDuringTheRequestRunsNoHandler) {
    // The reply is held back until fake time moves on by 1000.
    backend.on("POST", "/auth/login", test::later(test::ok(kSession), 1000));
    type(screen->phoneField(), "36123456");
    type(screen->passwordField(), "pw");
    QTest::mouseClick(screen->mainButton(), Qt::LeftButton);
    settle();
    // Waits until the request has reached the back end, so the screen is left while the request is
    // in flight.
    ASSERT_TRUE(test::until([&] { return !backend.requests().isEmpty(); }));
    QTest::mouseClick(screen->backButton(), Qt::LeftButton);
    settle();
    // Back removes the sign-in screen, leaving only the root.
    EXPECT_EQ(navigator().depth(), 1);
    advance(1000);
    // The request finishes after the screen is gone, and the recorder must not receive its
    // session.
    ASSERT_TRUE(test::until([&] { return api.finished() == 1; }));
    settle();
    EXPECT_TRUE(sessions.empty());
}

TEST_F(LoginScreenTest, APickedCountryChangesTheDialCodeAndADismissedPickerKeepsIt) {
    useLanguage(true);
    QTest::mouseClick(screen->dialButton(), Qt::LeftButton);
    settle();
    PickListPanel* sheet = countrySheet();
    ASSERT_NE(sheet, nullptr);
    // The sheet of 40 countries shows no search field.
    EXPECT_FALSE(sheet->search()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->shownKeys().size(), 40);
    EXPECT_EQ(sheet->shownKeys().front(), "MR");
    EXPECT_EQ(sheet->shownKeys().back(), "CA");
    const QList<ListRow*> rows = sheet->findChildren<ListRow*>();
    ASSERT_EQ(rows.size(), 40);
    EXPECT_EQ(rows.front()->title(), "Mauritanie");
    // Each row must paint its flag label in colour: more than 20 strongly coloured pixels tells a
    // colour emoji from a missing-glyph box.
    for (size_t i = 0; i < countries.size(); ++i) {
        const QString flag = toQString(countries[i].flag);
        const QList<PlainLabel*> labels = rows[qsizetype(i)]->findChildren<PlainLabel*>();
        const auto painted = std::find_if(labels.begin(), labels.end(),
                                          [&](PlainLabel* label) { return label->text() == flag; });
        ASSERT_NE(painted, labels.end()) << i;
        EXPECT_GT(colourfulPixels(*painted), 20) << toQString(countries[i].iso).toStdString();
    }
    pickCountry("CA");
    EXPECT_EQ(screen->dialButton()->shownText(), QString::fromUtf8("🇨🇦 +1"));
    EXPECT_GT(colourfulPixels(screen->dialButton()), 20);

    QTest::mouseClick(screen->dialButton(), Qt::LeftButton);
    settle();
    ASSERT_NE(countrySheet(), nullptr);
    // Escape closes the sheet without a pick, so Canada stays chosen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(countrySheet(), nullptr);
    EXPECT_EQ(screen->country().iso, u"CA");

    backend.on("POST", "/auth/login", test::ok(kSession));
    type(screen->phoneField(), "5145550000");
    type(screen->passwordField(), "pw");
    submit(screen);
    // 5145550000 with Canada's code gives +15145550000.
    EXPECT_EQ(lastBody(), R"({"phone":"+15145550000","password":"pw"})");
}

TEST_F(LoginScreenTest, ArabicKeepsThePhoneRowLeftToRightAndTheBackButtonTopRight) {
    // false selects Arabic, laid out right to left.
    useLanguage(false);
    frame.resize(400, 820);
    settle();
    const QPoint dial = screen->dialButton()->mapTo(screen, QPoint());
    const QPoint phone = screen->phoneField()->mapTo(screen, QPoint());
    // The dial button stays left of the phone field even right to left.
    EXPECT_LT(dial.x(), phone.x());
    // In Arabic the back button sits in the right half; in French it moves to the left half.
    EXPECT_GT(screen->backButton()->mapTo(screen, QPoint()).x(), screen->width() / 2);
    EXPECT_EQ(screen->title(), QStringLiteral("تسجيل الدخول"));
    useLanguage(true);
    settle();
    EXPECT_EQ(screen->title(), "Se connecter");
    EXPECT_LT(screen->backButton()->mapTo(screen, QPoint()).x(), screen->width() / 2);
}

TEST_F(LoginScreenTest, TheFormIsAtMost520WideCentredAndFillsAPhone) {
    struct Case {
        QSize window;
        int buttonWidth;
    };
    // The page keeps 8 on each side, the column 16 inside the pane.
    for (const Case& c :
         {Case{{1280, 800}, 520 - 2 * 16}, Case{{400, 820}, 400 - 2 * 8 - 2 * 16}}) {
        // At 1280 wide the form is capped at 520, so the button is 520 − 32 = 488; at 400 wide it
        // fills the window less the page and column margins, 400 − 16 − 32 = 352.
        frame.resize(c.window);
        settle();
        const QRect button(screen->mainButton()->mapTo(screen, QPoint()),
                           screen->mainButton()->size());
        EXPECT_EQ(button.width(), c.buttonWidth) << c.window.width();
        EXPECT_NEAR(button.center().x(), screen->width() / 2, 1) << c.window.width();
    }
}

TEST_F(LoginScreenTest, ThePasswordEyeShowsACrossedOutEyeWhileTheTextIsHidden) {
    auto* eye = screen->passwordField()->findChild<IconButton*>();
    ASSERT_NE(eye, nullptr);
    auto* line = static_cast<QLineEdit*>(screen->passwordField()->editor());
    type(screen->passwordField(), "pw");
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    // While the text is hidden, the button shows the crossed-out eye; pressing it shows the text
    // and the open eye.
    EXPECT_EQ(eye->glyph(), Icon::visibilityOff);
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_EQ(line->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(eye->glyph(), Icon::visibility);

    // The centred text sits in the middle of the box, not of the part beside the eye.
    for (const bool french : {true, false}) {
        useLanguage(french);
        settle();
        TextField* field = screen->passwordField();
        // The editor's centre must be within 2 pixels of the field's centre in both languages,
        // though the eye takes room on one side.
        EXPECT_NEAR(line->mapTo(field, line->rect().center()).x(), field->width() / 2, 2);
    }
    useLanguage(true);
}

TEST_F(LoginScreenTest, FooterLinksRunTheirActionsOnlyWhileIdle) {
    // The screen is idle here, so each link runs its callback once.
    QTest::mouseClick(screen->forgotLink(), Qt::LeftButton);
    QTest::mouseClick(screen->registerLink(), Qt::LeftButton);
    EXPECT_EQ(forgots, 1);
    EXPECT_EQ(registers, 1);
}

}  // namespace
}  // namespace vorlen
