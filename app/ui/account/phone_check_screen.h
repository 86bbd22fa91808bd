#pragma once

#include <memory>

#include "app/ui/account/auth_screen.h"
#include "app/ui/account/countries.h"

namespace vorlen {

class CountryButton;
class PhoneAuthenticator;

// What registration and password reset share: a phone step that asks for a code, a code step
// that has the code verified, and a last step that starts with a new password and sends the
// proof of the number to the back end. This platform sends no codes, so the phone step ends
// with a message and stays where it is.
class PhoneCheckScreen : public AuthScreen {
    Q_OBJECT
public:
    enum class Step { phone, code, last };
    using MakeAuthenticator = std::function<std::unique_ptr<PhoneAuthenticator>()>;

    Step step() const { return _step; }
    CountryButton* dialButton() const { return _dial; }
    TextField* phoneField() const { return _phone; }
    TextField* codeField() const { return _code; }
    // The new password, the first field of the last step.
    TextField* passwordField() const { return _password; }
    const Country& phoneCountry() const { return _phoneCountry; }
    // Moves to the code step: for a platform that sends codes, and for tests.
    void enterCodeStep();

protected:
    // What the frame shows in one step.
    struct StepFrame {
        Icon icon{};
        QString title;
        QString subtitle;
        QString action;
    };

    PhoneCheckScreen(const AppScope& scope, const AccountApi& api, OnAuthenticated onAuthenticated,
                     MakeAuthenticator makeAuthenticator, QWidget* parent);
    ~PhoneCheckScreen() override;

    // The screen's own frames of the phone and last steps, in the current language.
    virtual StepFrame phoneFrame() const = 0;
    virtual StepFrame lastFrame() const = 0;
    // Fields of the last step below the new password.
    void addLastField(QWidget* field);
    // Writes the frame of the current step and shows that step's widgets; every derived
    // sync() calls this.
    void syncSteps();
    const QString& idToken() const { return _idToken; }
    void act() override;
    // Sends the last step once the new password is long enough.
    virtual void finish() = 0;

private:
    void sendCode();
    QCoro::Task<> verifyCode(QString code);

    MakeAuthenticator _makeAuthenticator;
    std::unique_ptr<PhoneAuthenticator> _auth;
    Step _step = Step::phone;
    Country _phoneCountry = defaultCountry();
    QString _idToken;
    CountryButton* _dial;
    TextField* _phone;
    QWidget* _phoneRow;
    TextField* _code;
    QWidget* _last;
    TextField* _password;
};

}  // namespace vorlen
