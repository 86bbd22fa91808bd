/*
 * Declares the sign-in screen, which keeps its own copy of the dial country and exposes its
 * widgets to callers.
 */
#pragma once

#include "app/ui/account/auth_screen.h"
#include "app/ui/account/countries.h"

namespace vorlen {

class CountryButton;

// Signs an existing account in with its phone number and password.
class LoginScreen final : public AuthScreen {
    Q_OBJECT
public:
    LoginScreen(const AppScope& scope, const AccountApi& api, OnAuthenticated onAuthenticated,
                std::function<void()> onRegister, std::function<void()> onForgotPassword,
                QWidget* parent = nullptr);

    CountryButton* dialButton() const { return _dial; }
    TextField* phoneField() const { return _phone; }
    TextField* passwordField() const { return _password; }
    TextButton* forgotLink() const { return _forgot; }
    TextButton* registerLink() const { return _register; }
    // Returns the screen's copy, which is updated when the dial reports a pick, not the button's
    // own.
    const Country& country() const { return _country; }

protected:
    void sync() override;
    void act() override;
    // Refused credentials: the password is typed again.
    TextField* refusedField() const override;

private:
    // Starts as the default country; the sync in the constructor copies it to the dial.
    Country _country = defaultCountry();
    CountryButton* _dial;
    TextField* _phone;
    TextField* _password;
    TextButton* _forgot;
    TextButton* _register;
};

}  // namespace vorlen
