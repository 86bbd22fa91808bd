/*
 * Password reset on the shared phone, code and last steps. It supplies the reset texts for the
 * phone and last steps and names the new-password field. Once the code step has produced an ID
 * token, it sends that token with the new password to the account API.
 */
#include "app/ui/account/forgot_password_screen.h"

#include "app/l10n/app_localizations.h"
#include "app/net/account/account_api.h"
#include "app/ui/kit/text_field.h"

namespace vorlen {

ForgotPasswordScreen::ForgotPasswordScreen(const AppScope& scope, const AccountApi& api,
                                           OnAuthenticated onAuthenticated,
                                           MakeAuthenticator makeAuthenticator, QWidget* parent)
    : PhoneCheckScreen(scope, api, std::move(onAuthenticated), std::move(makeAuthenticator),
                       parent) {
    // Enter in the new-password field runs act(), which checks the password length before calling
    // finish().
    connect(passwordField(), &TextField::submitted, this, [this] { act(); });
    // Synced here and not in the base constructor, where the virtual sync() would not yet reach
    // this class's override.
    syncNow();
}

PhoneCheckScreen::StepFrame ForgotPasswordScreen::phoneFrame() const {
    return {Icon::lockReset, tr2(u"Réinitialiser le mot de passe", u"استعادة كلمة السرّ"),
            tr2(u"Saisissez votre numéro pour recevoir un code", u"أدخل رقمك لنرسل رمز تأكيد"),
            tr2(u"Envoyer le code", u"إرسال الرمز")};
}

PhoneCheckScreen::StepFrame ForgotPasswordScreen::lastFrame() const {
    return {Icon::password, tr2(u"Nouveau mot de passe", u"كلمة سرّ جديدة"),
            tr2(u"Choisissez un nouveau mot de passe", u"اختر كلمة سرّ جديدة لحسابك"),
            tr2(u"Enregistrer et se connecter", u"حفظ ودخول")};
}

void ForgotPasswordScreen::sync() {
    syncSteps();
    passwordField()->setHint(tr2(u"Nouveau mot de passe", u"كلمة السرّ الجديدة"));
}

void ForgotPasswordScreen::finish() {
    // The password is sent as typed, untrimmed.
    sendRequest(api().resetPassword(idToken(), passwordField()->text()), "password reset");
}

}  // namespace vorlen
