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

protected:
    void sync() override;
    StepFrame phoneFrame() const override;
    StepFrame lastFrame() const override;
    void finish() override;
};

}  // namespace vorlen
