/*
 * Registration on top of the shared phone steps. The last step adds name, residence country and
 * city below the new password. Once name and city are filled, finish() sends them with the ID
 * token. The residence country is picked separately from the dial country of the phone step.
 */
#include "app/ui/account/register_screen.h"

#include "app/l10n/app_localizations.h"
#include "app/net/account/account_api.h"
#include "app/ui/account/country_button.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/text_field.h"

namespace vorlen {

RegisterScreen::RegisterScreen(const AppScope& scope, const AccountApi& api,
                               OnAuthenticated onAuthenticated, std::function<void()> onSignIn,
                               MakeAuthenticator makeAuthenticator, QWidget* parent)
    : PhoneCheckScreen(scope, api, std::move(onAuthenticated), std::move(makeAuthenticator),
                       parent),
      _name(AuthFields::text(24)),
      _countryRow(new CountryButton(CountryButton::Look::Residence)),
      _city(AuthFields::text(32)) {
    // Added below the password field in this order.
    addLastField(_name);
    addLastField(_countryRow);
    addLastField(_city);
    _signIn = addLink(&VorlenTheme::goldLight, true);
    connect(_signIn, &QAbstractButton::clicked, this, std::move(onSignIn));
    connect(_countryRow, &CountryButton::picked, this, [this](const Country& country) {
        _country = country;
        scheduleSync();
    });
    // Synced here so that the virtual sync() reaches this class and its fields.
    syncNow();
}

PhoneCheckScreen::StepFrame RegisterScreen::phoneFrame() const {
    return {Icon::personAdd, tr2(u"Créer un compte", u"إنشاء حساب"),
            tr2(u"Nous enverrons un code pour confirmer votre numéro", u"سنرسل رمزًا لتأكيد رقمك"),
            tr2(u"Envoyer le code", u"إرسال الرمز")};
}

PhoneCheckScreen::StepFrame RegisterScreen::lastFrame() const {
    return {Icon::badge, tr2(u"Complétez votre compte", u"أكمل حسابك"),
            tr2(u"Un mot de passe pour vos prochaines connexions, votre nom, votre pays et votre "
                u"ville",
                u"كلمة سرّ للدخول لاحقًا، واسمك ودولتك ومدينتك"),
            tr2(u"Créer le compte", u"إنشاء الحساب")};
}

void RegisterScreen::sync() {
    syncSteps();
    passwordField()->setHint(
        tr2(u"Mot de passe (6 caractères minimum)", u"كلمة السرّ (٦ أحرف على الأقلّ)"));
    _name->setHint(tr2(u"Nom", u"الاسم"));
    _city->setHint(tr2(u"Ville / région", u"المدينة / الولاية"));
    _countryRow->setCountry(_country);
    _signIn->setText(tr2(u"Déjà un compte ? Connectez-vous", u"لديك حساب؟ سجّل الدخول"));
    // Switching to sign-in is offered only before a code has been asked for.
    _signIn->setVisible(step() == Step::phone);
    enableWhenIdle({_name, _countryRow, _city, _signIn});
}

void RegisterScreen::finish() {
    // act() has already checked the password length; here a blank name or city stops the request
    // with an error.
    if (_name->text().trimmed().isEmpty()) {
        setError(tr2(u"Saisissez votre nom", u"أدخل اسمك"));
        return;
    }
    if (_city->text().trimmed().isEmpty()) {
        setError(tr2(u"Saisissez votre ville", u"أدخل مدينتك"));
        return;
    }
    // Name and city are sent trimmed, the password as typed, and the country as its ISO code.
    sendRequest(api().registerAccount(_city->text().trimmed(), toQString(_country.iso),
                                      _name->text().trimmed(), idToken(), passwordField()->text()),
                "registration");
}

}  // namespace vorlen
