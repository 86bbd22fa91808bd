#pragma once

#include <memory>

#include "app/ui/account/auth_screen.h"
#include "app/ui/account/countries.h"

namespace vorlen {

class CountryButton;
class PhoneAuthenticator;

// What registration and password reset share: a phone step that asks for a code, a code step
// that has the code verified, and the screen's own last step that sends the proof of the
// number to the back end. This platform sends no codes, so the phone step ends with a message
// and stays where it is.
class PhoneCheckScreen : public AuthScreen {
    Q_OBJECT
public:
    enum class Step { phone, code, last };
    using MakeAuthenticator = std::function<std::unique_ptr<PhoneAuthenticator>()>;

    Step step() const { return _step; }
    CountryButton* dialButton() const { return _dial; }
    TextField* phoneField() const { return _phone; }
    TextField* codeField() const { return _code; }
    const Country& phoneCountry() const { return _phoneCountry; }
    // Moves to the code step: for a platform that sends codes, and for tests.
    void enterCodeStep();

protected:
    PhoneCheckScreen(const AppScope& scope, MakeAuthenticator makeAuthenticator, QWidget* parent);
    ~PhoneCheckScreen() override;

    // The fields of the last step, shown only there.
    void setLastFields(QWidget* fields);
    // Shows the widgets of the current step and writes the frame of the code step; the phone
    // and last steps' frames are the screen's own.
    void syncSteps();
    void syncCodeFrame();
    const QString& idToken() const { return _idToken; }
    void act() override;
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
    QWidget* _last = nullptr;
};

}  // namespace vorlen
