/*
 * Tests RegisterScreen and ForgotPasswordScreen, the two PhoneCheckScreen forms that go from a
 * phone step to a code step to a last step of details. The phone step is expected never to send
 * and to report phone sign-in as unsupported, so most tests jump to the code step with
 * enterCodeStep. A scripted PhoneAuthenticator checks the code, and its id token then goes into
 * the registration or reset request to the fake back end. Each step checks its entries locally
 * first. On refusal or failure the form stays on that step with the entries kept.
 */
#include "app/ui/account/register_screen.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>

#include "app/platform/phone_auth.h"
#include "app/ui/account/country_button.h"
#include "app/ui/account/forgot_password_screen.h"
#include "app/ui/kit/language.h"
#include "tests/app/ui/account/account_fixture.h"

namespace vorlen {
namespace {

// Confirms every code, or fails every check with `failure`.
class ScriptedPhoneAuth final : public PhoneAuthenticator {
public:
    // An empty failure makes every code pass.
    explicit ScriptedPhoneAuth(std::exception_ptr failure) : _failure(std::move(failure)) {}
    QCoro::Task<QString> verifyCode(QString code) override {
        if (_failure) std::rethrow_exception(_failure);
        // The id token is the code with "id-" in front, so code 123456 shows as "id-123456" in
        // request bodies.
        co_return QStringLiteral("id-") + code;
    }

private:
    std::exception_ptr _failure;
};

PhoneCheckScreen::MakeAuthenticator phoneAuth(std::exception_ptr failure = {}) {
    // Each call of the returned factory makes a new authenticator that shares the captured
    // failure.
    return [failure] { return std::make_unique<ScriptedPhoneAuth>(failure); };
}

class RegisterTest : public test::AccountTest {
protected:
    RegisterTest() {
        useLanguage(true);
        screen = open(new RegisterScreen(
            frame.scope(), api, recorder(), [] {}, phoneAuth()));
    }

    // Through the code step to the details.
    void reachDetails(PhoneCheckScreen* form) {
        // Skips the phone step, which never sends.
        form->enterCodeStep();
        settle();
        type(form->codeField(), "123456");
        submit(static_cast<AuthScreen*>(form));
        // An ASSERT inside a helper only returns from the helper, so the calling test carries on
        // after a failure here.
        ASSERT_EQ(form->step(), PhoneCheckScreen::Step::last);
    }

    RegisterScreen* screen;
};

TEST_F(RegisterTest, OpensWithTheKeyboardInThePhoneFieldAsSignInDoes) {
    // Wrapped in functions so the forgotten-password screen is opened only after the registration
    // screen has been checked.
    const std::function<PhoneCheckScreen*()> forms[] = {
        [&] { return screen; },
        [&] { return open(new ForgotPasswordScreen(frame.scope(), api, recorder())); }};
    for (const auto& form : forms) {
        PhoneCheckScreen* shown = form();
        EXPECT_EQ(QApplication::focusWidget(), shown->phoneField()->editor());
        QTest::keyClicks(QApplication::focusWidget(), "612");
        EXPECT_EQ(shown->phoneField()->text(), QStringLiteral("612"));
    }
}

TEST_F(RegisterTest, ThePhoneStepNeverSendsAndSaysPhoneSignUpIsNotSupported) {
    // Both forms are built before the loop, so the forgotten-password screen is already open above
    // the registration one.
    for (auto* form : std::initializer_list<PhoneCheckScreen*>{
             screen, open(new ForgotPasswordScreen(frame.scope(), api, recorder()))}) {
        type(form->phoneField(), "12345");
        submit(form);
        EXPECT_EQ(form->error(), "Saisissez un numéro de téléphone valide");
        type(form->phoneField(), "123456");
        // Pressed twice to show that a second press gives the same answer and leaves the form idle
        // on the phone step.
        for (int press = 0; press < 2; ++press) {
            submit(form);
            EXPECT_EQ(form->error(),
                      "La connexion par téléphone n'est pas prise en charge sur cette plateforme");
            EXPECT_FALSE(form->busy());
            EXPECT_EQ(form->step(), PhoneCheckScreen::Step::phone);
        }
    }
    EXPECT_TRUE(backend.requests().isEmpty());
    // The sign-in link shows on the phone step and is hidden from the code step on.
    EXPECT_TRUE(screen->signInLink()->isVisibleTo(screen));
}

TEST_F(RegisterTest, ACodeIsCheckedAndAFailedCheckShowsItsMessageAndStaysOnTheCode) {
    screen->enterCodeStep();
    settle();
    EXPECT_FALSE(screen->signInLink()->isVisibleTo(screen));
    // The code field keeps at most six digits and nothing else: " 1234567" becomes 123456.
    type(screen->codeField(), " 1234567");  // digits only, at most 6
    EXPECT_EQ(screen->codeField()->text(), "123456");
    type(screen->codeField(), "12345");
    submit(screen);
    EXPECT_EQ(screen->error(), "Saisissez le code à 6 chiffres");

    struct Case {
        std::exception_ptr failure;
        const char* shown;
    };
    // A PhoneAuthException shows its own message as is; any other exception shows the generic
    // connection text.
    const Case cases[] = {
        {std::make_exception_ptr(PhoneAuthException("<i>Code expiré</i>")), "<i>Code expiré</i>"},
        {std::make_exception_ptr(std::runtime_error("gateway down")),
         "Connexion au serveur impossible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto* refused = open(new RegisterScreen(
            frame.scope(), api, recorder(), [] {}, phoneAuth(c.failure)));
        refused->enterCodeStep();
        settle();
        type(refused->codeField(), "123456");
        submit(refused);
        EXPECT_EQ(refused->error(), c.shown);
        EXPECT_EQ(refused->step(), PhoneCheckScreen::Step::code);
        EXPECT_FALSE(refused->busy());
        EXPECT_TRUE(refused->mainButton()->isEnabled());
    }
}

TEST_F(RegisterTest, TheDetailsAreCheckedInOrderBeforeAnyRequest) {
    reachDetails(screen);
    struct Case {
        const char* password;
        const char* name;
        const char* city;
        const char* error;
    };
    // The checks run password, then name, then city: the first case fails on length though its
    // name and city are valid.
    const Case cases[] = {
        {"12345", "Mariem", "Atar", "Le mot de passe doit faire au moins 6 caractères"},
        {"      ", "   ", "", "Saisissez votre nom"},  // six blanks pass, blank name does not
        {"secret", "Mariem", "  ", "Saisissez votre ville"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        type(screen->passwordField(), c.password);
        type(screen->nameField(), c.name);
        type(screen->cityField(), c.city);
        submit(screen);
        EXPECT_EQ(screen->error(), QString::fromUtf8(c.error));
    }
    EXPECT_TRUE(backend.requests().isEmpty());
    // The name field is capped at 24 characters and the city at 32.
    type(screen->nameField(), QString(30, u'n'));
    type(screen->cityField(), QString(40, u'c'));
    EXPECT_EQ(screen->nameField()->text().size(), 24);
    EXPECT_EQ(screen->cityField()->text().size(), 32);
}

TEST_F(RegisterTest, TheHintsOfTheDetailsFitAPhoneInBothLanguages) {
    frame.resize(400, 820);
    reachDetails(screen);
    for (const bool french : {true, false}) {
        useLanguage(french);
        settle();
        for (TextField* field :
             {screen->passwordField(), screen->nameField(), screen->cityField()}) {
            auto* line = static_cast<QLineEdit*>(field->editor());
            SCOPED_TRACE(line->placeholderText().toStdString());
            // Each hint must fit the editor's width less its 2-pixel margins on a 400-wide window,
            // in French and in Arabic.
            EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->placeholderText()),
                      line->width() - 4);  // the editor keeps 2 on each side
        }
    }
    useLanguage(true);
}

TEST_F(RegisterTest, RegistrationSendsTheResidenceCountryAndKeepsEverythingOnFailure) {
    reachDetails(screen);
    // The residence country is picked apart from the phone's country, which stays MR.
    QTest::mouseClick(screen->countryRow(), Qt::LeftButton);
    settle();
    pickCountry("SN");
    EXPECT_EQ(screen->country().iso, u"SN");
    EXPECT_EQ(screen->countryRow()->shownText(), QString::fromUtf8("🇸🇳  Sénégal"));
    EXPECT_EQ(screen->phoneCountry().iso, u"MR");

    backend.on("POST", "/auth/register",
               test::ScriptedReply::json(409, R"({"error": "phoneTaken"})"));
    type(screen->passwordField(), "secret");
    type(screen->nameField(), "  Mariem ");
    type(screen->cityField(), " Dakar ");
    // Name and city are sent trimmed and the password as typed; the 409 answer's error word is
    // shown as is, and the form stays on the last step with the entries kept.
    submit(screen);
    EXPECT_EQ(backend.requests().last().body,
              R"({"idToken":"id-123456","password":"secret","displayName":"Mariem",)"
              R"("countryCode":"SN","city":"Dakar"})");
    EXPECT_EQ(screen->error(), "phoneTaken");
    EXPECT_EQ(screen->step(), PhoneCheckScreen::Step::last);
    EXPECT_EQ(screen->nameField()->text(), "  Mariem ");
    EXPECT_FALSE(screen->busy());

    backend.on("POST", "/auth/register", test::ok(kSession));
    // Sending again with a success answer hands one session to the recorder.
    submit(screen);
    ASSERT_EQ(sessions.size(), 1u);
}

TEST_F(RegisterTest, ResetSendsTheNewPasswordAsTypedAndKeepsItOnFailure) {
    auto* reset = open(new ForgotPasswordScreen(frame.scope(), api, recorder(), phoneAuth()));
    reachDetails(reset);
    type(reset->passwordField(), "12345");
    submit(reset);
    EXPECT_EQ(reset->error(), "Le mot de passe doit faire au moins 6 caractères");
    EXPECT_TRUE(backend.requests().isEmpty());

    // A numeric token cannot be decoded into a session.
    backend.on("POST", "/auth/reset-password", test::ok(R"({"token": 5})"));  // undecodable
    type(reset->passwordField(), "      ");
    QTest::keyClick(reset->passwordField()->editor(), Qt::Key_Return);
    waitForAnswer(reset);
    // Six blanks pass the length check and are sent untrimmed.
    EXPECT_EQ(backend.requests().last().body, R"({"idToken":"id-123456","password":"      "})");
    // The undecodable answer shows the generic connection text, and the form stays on the last
    // step with the password kept.
    EXPECT_EQ(reset->error(), "Connexion au serveur impossible");
    EXPECT_EQ(reset->passwordField()->text(), "      ");
    EXPECT_EQ(reset->step(), PhoneCheckScreen::Step::last);

    backend.on("POST", "/auth/reset-password", test::ok(kSession));
    submit(reset);
    ASSERT_EQ(sessions.size(), 1u) << reset->error().toStdString();
    EXPECT_EQ(sessions.front().token, "tok-1");
}

}  // namespace
}  // namespace vorlen
