/*
 * Drives AuthLandingScreen through the fixture's navigator, checking which screen is on top and
 * the stack depth after each press. The landing is pushed over a plain root, so it sits at depth 2
 * and the sign-in, registration, reset and guest screens stack above it. Guest entry is expected
 * to store a trimmed name in the settings and turn guest mode on. A landing shown as the root
 * hides its back arrow.
 */
#include "app/ui/account/landing_screen.h"

#include <QApplication>

#include "app/settings/app_settings.h"
#include "app/ui/account/forgot_password_screen.h"
#include "app/ui/account/login_screen.h"
#include "app/ui/account/register_screen.h"
#include "app/ui/kit/simple_top_bar.h"
#include "tests/app/ui/account/account_fixture.h"

namespace vorlen {
namespace {

class LandingTest : public test::AccountTest {
protected:
    LandingTest() { landing = open(new AuthLandingScreen(frame.scope(), api, recorder())); }

    // Lets pending navigation finish, then returns the top screen as T, or null when the top is of
    // another type, so one call checks presence and absence.
    template <typename T>
    T* top() {
        settle();
        return qobject_cast<T*>(navigator().top());
    }

    NameEntryScreen* openNameEntry() {
        QTest::mouseClick(landing->guestButton(), Qt::LeftButton);
        return top<NameEntryScreen>();
    }

    AuthLandingScreen* landing;
};

TEST_F(LandingTest, SignInAndRegistrationReplaceEachOtherAboveTheLanding) {
    QTest::mouseClick(landing->signInButton(), Qt::LeftButton);
    // Sign-in and registration swap places at depth 3 (root, landing, form) rather than stacking,
    // so three round trips leave the depth unchanged.
    for (int i = 0; i < 3; ++i) {
        auto* login = top<LoginScreen>();
        ASSERT_NE(login, nullptr);
        QTest::mouseClick(login->registerLink(), Qt::LeftButton);
        auto* registration = top<RegisterScreen>();
        ASSERT_NE(registration, nullptr);
        EXPECT_EQ(navigator().depth(), 3);
        QTest::mouseClick(registration->signInLink(), Qt::LeftButton);
    }
    auto* login = top<LoginScreen>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(navigator().depth(), 3);

    QTest::mouseClick(login->forgotLink(), Qt::LeftButton);
    auto* reset = top<ForgotPasswordScreen>();
    ASSERT_NE(reset, nullptr);
    // The forgotten-password screen is pushed above sign-in, one level deeper.
    EXPECT_EQ(navigator().depth(), 4);
    QTest::mouseClick(reset->backButton(), Qt::LeftButton);
    EXPECT_EQ(top<LoginScreen>(), login);
    QTest::mouseClick(login->backButton(), Qt::LeftButton);
    EXPECT_EQ(top<AuthLandingScreen>(), landing);
}

TEST_F(LandingTest, NameEntryStoresTheTrimmedNameAndTurnsGuestModeOn) {
    auto* entry = openNameEntry();
    ASSERT_NE(entry, nullptr);
    type(entry->nameField(), "   ");
    QTest::mouseClick(entry->startButton(), Qt::LeftButton);
    // A name of blanks only is refused: the entry stays on top and guest mode stays off.
    EXPECT_EQ(top<NameEntryScreen>(), entry);  // blanks: nothing happens
    EXPECT_FALSE(settings.guestMode());

    type(entry->nameField(), "  Sidi  ");
    // Return in the name field starts the game as the start button does.
    QTest::keyClick(entry->nameField()->editor(), Qt::Key_Return);
    EXPECT_EQ(top<AuthLandingScreen>(), landing);
    EXPECT_EQ(settings.playerName(), "Sidi");
    EXPECT_TRUE(settings.guestMode());
}

TEST_F(LandingTest, TheNameFieldRefusesATwentyFirstCharacterButKeepsALongerName) {
    auto* entry = openNameEntry();
    type(entry->nameField(), QString(25, u'a'));
    // Typing stops at 20 characters: 25 typed leave 20.
    EXPECT_EQ(entry->nameField()->text().size(), 20);
    // setText is not capped, so a stored name longer than 20 stays whole, and the cap then refuses
    // any further key.
    entry->nameField()->setText(QString(24, u'b'));  // an account name already that long
    QTest::keyClicks(entry->nameField()->editor(), "c");
    EXPECT_EQ(entry->nameField()->text(), QString(24, u'b'));
}

TEST_F(LandingTest, NameEntryAndSignInOpenWithTheKeyboardInTheirFirstField) {
    auto* entry = openNameEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), entry->nameField()->editor());
    QTest::keyClicks(QApplication::focusWidget(), "Sidi");
    EXPECT_EQ(entry->nameField()->text(), QStringLiteral("Sidi"));
    // Closes the name entry so the landing's sign-in button can be pressed.
    navigator().pop();

    QTest::mouseClick(landing->signInButton(), Qt::LeftButton);
    auto* login = top<LoginScreen>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), login->phoneField()->editor());
}

TEST_F(LandingTest, BackArrowsLeadFromTheNameEntryAndFromAPushedLanding) {
    auto* entry = openNameEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->topBar()->isVisible());
    QTest::mouseClick(entry->topBar()->backButton(), Qt::LeftButton);
    EXPECT_EQ(top<AuthLandingScreen>(), landing);
    // Leaving by the back arrow saves no name.
    EXPECT_EQ(settings.playerName(), QString());

    ASSERT_TRUE(landing->topBar()->isVisible());
    QTest::mouseClick(landing->topBar()->backButton(), Qt::LeftButton);
    // Back on the pushed landing pops it, leaving only the root.
    EXPECT_EQ(top<AuthLandingScreen>(), nullptr);
    EXPECT_EQ(navigator().depth(), 1);

    // The landing shown as the first page has nowhere to go back to.
    auto* first = new AuthLandingScreen(frame.scope(), api, recorder());
    // setRoot replaces the whole stack, so this landing is the only page.
    navigator().setRoot(first);
    settle();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->topBar()->isVisible());
}

}  // namespace
}  // namespace vorlen
