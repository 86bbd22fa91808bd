/*
 * Runs the three steps shared by registration and password reset. act() dispatches on the current
 * step. The phone step checks the number and ends with an unsupported-platform message. The code
 * step verifies the code through the phone authenticator in a coroutine, then moves to the last
 * step holding the returned ID token. The last step checks the new password before calling the
 * derived finish(), and syncSteps() shows only the current step's widgets.
 */
#include "app/ui/account/phone_check_screen.h"

#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/platform/phone_auth.h"
#include "app/ui/account/country_button.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/text_field.h"

namespace vorlen {

PhoneCheckScreen::PhoneCheckScreen(const AppScope& scope, const AccountApi& api,
                                   OnAuthenticated onAuthenticated,
                                   MakeAuthenticator makeAuthenticator, QWidget* parent)
    : AuthScreen(scope, api, std::move(onAuthenticated), parent),
      _makeAuthenticator(
          makeAuthenticator
              ? std::move(makeAuthenticator)
              : [] { return std::unique_ptr<PhoneAuthenticator>(new PhoneAuthService); }),
      _dial(new CountryButton(CountryButton::Look::Dial)),
      _phone(AuthFields::phone()),
      _phoneRow(AuthFields::phoneRow(_dial, _phone)),
      _code(AuthFields::code()),
      _last(new QWidget),
      _password(AuthFields::password()) {
    // The last step's box holds the new password first, then whatever addLastField() appends, 12
    // px apart.
    auto* last = new QVBoxLayout(_last);
    last->setContentsMargins(0, 0, 0, 0);
    last->setSpacing(12);
    last->addWidget(_password);
    fields()->addWidget(_phoneRow);
    fields()->addWidget(_code);
    fields()->addWidget(_last);
    // The screen opens with the keyboard in the phone field, as sign-in does.
    setFocusProxy(_phone);
    connect(_dial, &CountryButton::picked, this, [this](const Country& country) {
        _phoneCountry = country;
        scheduleSync();
    });
    // Enter in the phone field or the code field acts; Enter in the password field is left to the
    // derived screens.
    connect(_phone, &TextField::submitted, this, [this] { act(); });
    connect(_code, &TextField::submitted, this, [this] { act(); });
}

PhoneCheckScreen::~PhoneCheckScreen() = default;

void PhoneCheckScreen::enterCodeStep() {
    // Only the step changes here; the frame and the visible widgets follow on the next sync.
    _step = Step::code;
    scheduleSync();
}

void PhoneCheckScreen::addLastField(QWidget* field) {
    _last->layout()->addWidget(field);
}

void PhoneCheckScreen::syncSteps() {
    StepFrame frame;
    switch (_step) {
        case Step::phone:
            frame = phoneFrame();
            break;
        case Step::code:
            frame = {Icon::chatBubble, tr2(u"Code de confirmation", u"رمز التأكيد"),
                     tr2(u"Saisissez le code envoyé au ", u"أدخل الرمز المُرسَل إلى "),
                     tr2(u"Vérifier", u"تحقّق")};
            break;
        case Step::last:
            frame = lastFrame();
            break;
    }
    syncFrame(frame.icon, frame.title, frame.subtitle, frame.action);
    _phoneRow->setVisible(_step == Step::phone);
    _code->setVisible(_step == Step::code);
    _last->setVisible(_step == Step::last);
    _dial->setCountry(_phoneCountry);
    _phone->setHint(tr2(u"Numéro de téléphone", u"رقم الهاتف"));
    enableWhenIdle({_dial, _phone, _code, _password});
}

void PhoneCheckScreen::act() {
    if (busy()) return;
    switch (_step) {
        case Step::phone:
            sendCode();
            return;
        case Step::code:
            // Only the trimmed length is checked, not whether the characters are digits: " 12345 "
            // fails, while "abc123" passes.
            if (_code->text().trimmed().size() < 6) {
                setError(tr2(u"Saisissez le code à 6 chiffres", u"أدخل الرمز المكوَّن من ٦ أرقام"));
                return;
            }
            // Busy and the cleared error are set before the coroutine starts, so repeated presses
            // stop at the busy check.
            setBusy(true);
            setError(std::nullopt);
            spawn(verifyCode(_code->text().trimmed()), "code verification");
            return;
        case Step::last:
            // Counted as typed: blanks are characters of a password.
            if (_password->text().size() < 6) {
                setError(tr2(u"Le mot de passe doit faire au moins 6 caractères",
                             u"كلمة السرّ ٦ أحرف على الأقلّ"));
                return;
            }
            finish();
            return;
    }
}

void PhoneCheckScreen::sendCode() {
    if (digitCount(_phone->text()) < 6) {
        setError(tr2(u"Saisissez un numéro de téléphone valide", u"أدخل رقم هاتف صالحًا"));
        return;
    }
    // The authenticator is built here or in verifyCode(), whichever runs first, so the code step
    // also works when it is entered through enterCodeStep().
    if (!_auth) _auth = _makeAuthenticator();
    // The verification service of this platform cannot send a code.
    setError(tr2(u"La connexion par téléphone n'est pas prise en charge sur cette plateforme",
                 u"الدخول بالهاتف غير مدعوم على هذه المنصّة"));
}

QCoro::Task<> PhoneCheckScreen::verifyCode(QString code) {
    // If the screen is no longer shown when verification returns, neither the result nor a failure
    // touches it.
    const StillShown shown(this);
    try {
        if (!_auth) _auth = _makeAuthenticator();
        QString token = co_await _auth->verifyCode(code);
        if (!shown) co_return;
        // The token is kept for finish(), which sends it as the proof of the number.
        _idToken = std::move(token);
        _step = Step::last;
        setBusy(false);
    } catch (...) {
        if (shown) showFailure(std::current_exception());
    }
}

}  // namespace vorlen
