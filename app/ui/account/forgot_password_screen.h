#pragma once

#include "app/ui/account/phone_check_screen.h"

namespace vorlen {

// Sets a new password once the phone number is confirmed by a code, and signs the account in.
class ForgotPasswordScreen final : public PhoneCheckScreen {
    Q_OBJECT
public:
    ForgotPasswordScreen(const AppScope& scope, const AccountApi& api,
                         OnAuthenticated onAuthenticated, MakeAuthenticator makeAuthenticator = {},
                         QWidget* parent = nullptr);

    TextField* passwordField() const { return _password; }

protected:
    void sync() override;
    void finish() override;

private:
    const AccountApi& _api;
    OnAuthenticated _onAuthenticated;
    TextField* _password;
};

}  // namespace vorlen
