#include "app/ui/account/landing_screen.h"

#include "app/settings/app_settings.h"
#include "app/ui/account/forgot_password_screen.h"
#include "app/ui/account/login_screen.h"
#include "app/ui/account/register_screen.h"
#include "tests/app/ui/account/account_fixture.h"

namespace vorlen {
namespace {

class LandingTest : public test::AccountTest {
protected:
    LandingTest() { landing = open(new AuthLandingScreen(frame.scope(), api, recorder())); }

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
    EXPECT_EQ(top<NameEntryScreen>(), entry);  // blanks: nothing happens
    EXPECT_FALSE(settings.guestMode());

    type(entry->nameField(), "  Sidi  ");
    QTest::keyClick(entry->nameField()->editor(), Qt::Key_Return);
    EXPECT_EQ(top<AuthLandingScreen>(), landing);
    EXPECT_EQ(settings.playerName(), "Sidi");
    EXPECT_TRUE(settings.guestMode());
}

TEST_F(LandingTest, TheNameFieldRefusesATwentyFirstCharacterButKeepsALongerName) {
    auto* entry = openNameEntry();
    type(entry->nameField(), QString(25, u'a'));
    EXPECT_EQ(entry->nameField()->text().size(), 20);
    entry->nameField()->setText(QString(24, u'b'));  // an account name already that long
    QTest::keyClicks(entry->nameField()->editor(), "c");
    EXPECT_EQ(entry->nameField()->text(), QString(24, u'b'));
}

}  // namespace
}  // namespace vorlen
