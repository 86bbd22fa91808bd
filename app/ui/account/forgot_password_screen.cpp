#include "app/ui/account/forgot_password_screen.h"

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/account/account_api.h"
#include "app/ui/kit/text_field.h"

namespace vorlen {

ForgotPasswordScreen::ForgotPasswordScreen(const AppScope& scope, const AccountApi& api,
                                           OnAuthenticated onAuthenticated,
                                           MakeAuthenticator makeAuthenticator, QWidget* parent)
    : PhoneCheckScreen(scope, std::move(makeAuthenticator), parent),
      _api(api),
      _onAuthenticated(std::move(onAuthenticated)),
      _password(AuthFields::password()) {
    setLastFields(_password);
    connect(_password, &TextField::submitted, this, [this] { act(); });
    syncNow();
}

void ForgotPasswordScreen::sync() {
    switch (step()) {
        case Step::phone:
            syncFrame(
                Icon::lockReset, tr2(u"Réinitialiser le mot de passe", u"استعادة كلمة السرّ"),
                tr2(u"Saisissez votre numéro pour recevoir un code", u"أدخل رقمك لنرسل رمز تأكيد"),
                tr2(u"Envoyer le code", u"إرسال الرمز"));
            break;
        case Step::code:
            syncCodeFrame();
            break;
        case Step::last:
            syncFrame(Icon::password, tr2(u"Nouveau mot de passe", u"كلمة سرّ جديدة"),
                      tr2(u"Choisissez un nouveau mot de passe", u"اختر كلمة سرّ جديدة لحسابك"),
                      tr2(u"Enregistrer et se connecter", u"حفظ ودخول"));
            break;
    }
    syncSteps();
    _password->setHint(tr2(u"Nouveau mot de passe", u"كلمة السرّ الجديدة"));
    enableWhenIdle({_password});
}

void ForgotPasswordScreen::finish() {
    if (_password->text().size() < 6) {
        setError(tr2(u"Le mot de passe doit faire au moins 6 caractères",
                     u"كلمة السرّ ٦ أحرف على الأقلّ"));
        return;
    }
    setBusy(true);
    setError(std::nullopt);
    spawn(authenticate(_api.resetPassword(idToken(), _password->text()), _onAuthenticated),
          "password reset");
}

}  // namespace vorlen
