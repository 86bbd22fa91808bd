/*
 * Signs in with a phone number and a password. The chosen dial country is kept in the screen and
 * written back to the button on each sync. When the request is sent, that country and the typed
 * number are joined into E.164 form.
 */
#include "app/ui/account/login_screen.h"

#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/net/account/account_api.h"
#include "app/ui/account/country_button.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/text_field.h"

namespace vorlen {

LoginScreen::LoginScreen(const AppScope& scope, const AccountApi& api,
                         OnAuthenticated onAuthenticated, std::function<void()> onRegister,
                         std::function<void()> onForgotPassword, QWidget* parent)
    : AuthScreen(scope, api, std::move(onAuthenticated), parent),
      _dial(new CountryButton(CountryButton::Look::Dial)),
      _phone(AuthFields::phone()),
      _password(AuthFields::password()) {
    fields()->addWidget(AuthFields::phoneRow(_dial, _phone));
    fields()->addWidget(_password);
    // The screen opens with the keyboard in the phone field.
    setFocusProxy(_phone);
    _forgot = addLink(&VorlenTheme::textSecondary, false);
    _register = addLink(&VorlenTheme::goldLight, true);
    // The picked country becomes the screen's own, and the next sync writes it back to the button.
    connect(_dial, &CountryButton::picked, this, [this](const Country& country) {
        _country = country;
        scheduleSync();
    });
    // Enter in the phone field does nothing; in the password field it signs in.
    connect(_password, &TextField::submitted, this, [this] { act(); });
    // These callbacks come from whoever built the screen; AccountRoutes uses them to switch to
    // password reset or to registration.
    connect(_forgot, &QAbstractButton::clicked, this, std::move(onForgotPassword));
    connect(_register, &QAbstractButton::clicked, this, std::move(onRegister));
    syncNow();
}

void LoginScreen::sync() {
    syncFrame(Icon::login, tr2(u"Se connecter", u"تسجيل الدخول"),
              tr2(u"Connectez-vous avec votre numéro et votre mot de passe",
                  u"ادخل برقم هاتفك وكلمة السرّ"),
              tr2(u"Connexion", u"دخول"));
    _dial->setCountry(_country);
    _phone->setHint(tr2(u"Numéro de téléphone", u"رقم الهاتف"));
    _password->setHint(tr2(u"Mot de passe", u"كلمة السرّ"));
    _forgot->setText(tr2(u"Mot de passe oublié ?", u"نسيت كلمة السرّ؟"));
    _register->setText(tr2(u"Pas de compte ? Créez-en un", u"ليس لديك حساب؟ أنشئ حسابًا"));
    enableWhenIdle({_dial, _phone, _password, _forgot, _register});
}

void LoginScreen::act() {
    // A press while a request is out is ignored.
    if (busy()) return;
    // Checks run in order and stop at the first failure, and each error is pinned to its field. A
    // phone text with fewer than 6 digits fails first, then an empty password.
    if (digitCount(_phone->text()) < 6) {
        setError(tr2(u"Saisissez un numéro de téléphone valide", u"أدخل رقم هاتف صالحًا"), _phone);
        return;
    }
    if (_password->text().isEmpty()) {
        setError(tr2(u"Saisissez votre mot de passe", u"أدخل كلمة السرّ"), _password);
        return;
    }
    // The password is sent untrimmed, as typed.
    sendRequest(api().login(toE164(_country, _phone->text()), _password->text()), "sign-in");
}

TextField* LoginScreen::refusedField() const {
    return _password;
}

}  // namespace vorlen
