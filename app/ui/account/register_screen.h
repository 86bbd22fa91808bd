#pragma once

#include "app/ui/account/phone_check_screen.h"

namespace vorlen {

// Creates an account: the phone number is confirmed by a code, then the password, name,
// country of residence and city are sent.
class RegisterScreen final : public PhoneCheckScreen {
    Q_OBJECT
public:
    RegisterScreen(const AppScope& scope, const AccountApi& api, OnAuthenticated onAuthenticated,
                   std::function<void()> onSignIn, MakeAuthenticator makeAuthenticator = {},
                   QWidget* parent = nullptr);

    TextField* nameField() const { return _name; }
    TextField* cityField() const { return _city; }
    CountryButton* countryRow() const { return _countryRow; }
    TextButton* signInLink() const { return _signIn; }
    const Country& country() const { return _country; }

protected:
    void sync() override;
    StepFrame phoneFrame() const override;
    StepFrame lastFrame() const override;
    void finish() override;

private:
    Country _country = defaultCountry();
    TextField* _name;
    CountryButton* _countryRow;
    TextField* _city;
    TextButton* _signIn;
};

}  // namespace vorlen
