/*
 * Builds the screens a user meets without a session and the routes between them. The landing and
 * the name entry share one layout: a back bar, then a scrolling centred column under the gold
 * product title. Each of them hides its back bar unless it was pushed over something it can pop
 * back to. Every landing button opens its screen through a fresh AccountRoutes. AccountRoutes
 * creates the account screens and pushes them on the scope's navigator, popping the top one first
 * when a route replaces it.
 */
#include "app/ui/account/landing_screen.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/settings/app_settings.h"
#include "app/ui/account/forgot_password_screen.h"
#include "app/ui/account/login_screen.h"
#include "app/ui/account/register_screen.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_column.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/text_field.h"

namespace vorlen {

namespace {

const QString kProduct = QStringLiteral("Vorlen");

QFont titleFont() {
    // Shared by sizeHint() and paintEvent() so the measured text and the drawn text agree; 4 px
    // are added between letters.
    QFont font = Fonts::serif(56, 700);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    return font;
}

// The gradient page with the back arrow over a centred column that scrolls when the window is
// low.
QVBoxLayout* centredColumn(QWidget* screen, SimpleTopBar* top) {
    // The top bar is added to the page itself, not to the scrolling column.
    QVBoxLayout* page = pageColumn(screen);
    page->addWidget(top);
    QVBoxLayout* layout = scrollingColumn(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(new GoldTitle, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    return layout;
}

PlainLabel* secondaryLine(qreal px) {
    auto* label = new PlainLabel;
    label->setFont(Fonts::sans(px));
    label->setColor(&VorlenTheme::textSecondary);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

GoldButton* fullWidthGold() {
    auto* button = new GoldButton;
    button->setMinimumHeight(52);
    return button;
}

}  // namespace

GoldTitle::GoldTitle(QWidget* parent) : QWidget(parent) {
    setAccessibleName(kProduct);
}

QSize GoldTitle::sizeHint() const {
    const QFontMetrics metrics(titleFont());
    // Adds a margin of 8 px across and 4 px down to the text's advance and line height.
    return {metrics.horizontalAdvance(kProduct) + 8, metrics.height() + 4};
}

void GoldTitle::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = titleFont();
    const QFontMetrics metrics(font);
    QPainterPath path;
    // Drawn as a path so the gradient fills the glyphs. The x centres the advance, and the
    // baseline puts the ascent-to-descent box in the middle: at height 80, ascent 60 and descent
    // 15 it sits at (80 + 60 − 15) / 2 = 62.5.
    path.addText((width() - metrics.horizontalAdvance(kProduct)) / 2.0,
                 (height() + metrics.ascent() - metrics.descent()) / 2.0, font, kProduct);
    // The gradient spans the widget's full height, not only the glyphs.
    QLinearGradient gold(0, 0, 0, height());
    gold.setColorAt(0, theme.goldLight);
    gold.setColorAt(0.5, theme.gold);
    gold.setColorAt(1, theme.goldDark);
    painter.fillPath(path, gold);
}

AuthLandingScreen::AuthLandingScreen(const AppScope& scope, const AccountApi& api,
                                     OnAuthenticated onAuthenticated, QWidget* parent)
    : Screen(scope, parent),
      _api(api),
      _onAuthenticated(std::move(onAuthenticated)),
      _tagline(secondaryLine(15)),
      _signIn(fullWidthGold()),
      _register(new OutlineButton),
      _note(secondaryLine(12.5)),
      _guest(new TextButton),
      _top(new SimpleTopBar) {
    QVBoxLayout* column = centredColumn(this, _top);
    column->addWidget(_tagline);
    column->addSpacing(32);
    column->addWidget(_signIn);
    column->addSpacing(12);
    // Full width and as tall as the gold button above it, in its font.
    _register->setFont(Fonts::sans(16, 800));
    _register->setBorder(&VorlenTheme::gold, 1.6);
    _register->setMinimumHeight(52);
    _register->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(_register);
    column->addSpacing(16);
    column->addWidget(_note);
    column->addSpacing(12);
    _guest->setFont(Fonts::sans(15, 700));
    _guest->setMinimumHeight(40);
    column->addWidget(_guest, 0, Qt::AlignHCenter);

    // Each click builds new routes from the current scope, API and callback. Because connect() is
    // given this as context, the lambdas are dropped with the screen.
    const auto routes = [this] { return AccountRoutes(this->scope(), _api, _onAuthenticated); };
    connect(_signIn, &QAbstractButton::clicked, this, [routes] { routes().openSignIn(); });
    connect(_register, &QAbstractButton::clicked, this, [routes] { routes().openRegistration(); });
    // The guest button asks for a name with the guest flag set.
    connect(_guest, &QAbstractButton::clicked, this, [routes] { routes().openNameEntry(true); });
    syncNow();
}

namespace {

void showBackWhenPushed(Screen* screen, SimpleTopBar* top) {
    // Shown as a page of its own when it leads back; the landing the root shows in place of the
    // home screen has nowhere to go back to.
    const Navigator* navigator = screen->scope().navigator;
    // All three conditions must hold. With no navigator, when the screen is not on top, or when
    // the stack cannot pop, the bar stays hidden.
    top->setVisible(navigator && navigator->top() == screen && navigator->canPop());
}

}  // namespace

void AuthLandingScreen::showEvent(QShowEvent* event) {
    // Checked on each show rather than once, since the navigator's stack can change after
    // construction.
    showBackWhenPushed(this, _top);
    Screen::showEvent(event);
}

void AuthLandingScreen::sync() {
    _tagline->setText(
        tr2(u"Jouez avec vos amis dans le monde entier", u"العب مع أصدقائك حول العالم"));
    _signIn->setText(tr2(u"Se connecter", u"تسجيل الدخول"));
    _register->setText(tr2(u"Créer un compte", u"إنشاء حساب"));
    _note->setText(
        tr2(u"La création de compte et la réinitialisation du mot de passe passent par "
            u"un code SMS ⇒ depuis l'application mobile. La connexion fonctionne "
            u"pleinement ici.",
            u"إنشاءُ الحساب واستعادةُ كلمة السرّ يحتاجان رمزًا بالرسائل ⇒ من تطبيق "
            u"الهاتف. وتسجيلُ الدخول هنا يعمل كاملًا."));
    _guest->setText(tr2(u"Continuer en invité", u"الدخول كضيف"));
}

NameEntryScreen::NameEntryScreen(const AppScope& scope, bool guest, QWidget* parent)
    : Screen(scope, parent),
      _guest(guest),
      _welcome(secondaryLine(15)),
      _name(new TextField),
      _start(fullWidthGold()),
      _top(new SimpleTopBar) {
    QVBoxLayout* column = centredColumn(this, _top);
    column->addWidget(_welcome);
    column->addSpacing(28);
    // Limited to 20 characters. The editor is cast to a QLineEdit so that the typed name can be
    // centred.
    _name->setMaxLength(20);
    static_cast<QLineEdit*>(_name->editor())->setAlignment(Qt::AlignCenter);
    column->addWidget(_name);
    column->addSpacing(16);
    column->addWidget(_start);
    // The screen opens with the keyboard in the name field.
    setFocusProxy(_name);
    connect(_name, &TextField::submitted, this, [this] { submit(); });
    connect(_start, &QAbstractButton::clicked, this, [this] { submit(); });
    syncNow();
}

void NameEntryScreen::showEvent(QShowEvent* event) {
    showBackWhenPushed(this, _top);
    Screen::showEvent(event);
}

void NameEntryScreen::sync() {
    _welcome->setText(
        tr2(u"Bienvenue — saisissez votre nom pour commencer", u"أهلًا بك — اكتب اسمك للبدء"));
    _name->setHint(tr2(u"Votre nom", u"اسمك"));
    _start->setText(tr2(u"Commencer", u"ابدأ"));
}

void NameEntryScreen::submit() {
    const QString name = _name->text().trimmed();
    // A blank or all-space name does nothing and shows no error.
    if (name.isEmpty()) return;
    // The name is stored trimmed, together with the flag this screen was opened with, before the
    // navigator is asked to leave.
    scope().settings->setName(name);
    scope().settings->setGuest(_guest);
    Navigator::of(this).maybePop();
}

AccountRoutes::AccountRoutes(const AppScope& scope, const AccountApi& api,
                             OnAuthenticated onAuthenticated)
    : _scope(&scope), _api(&api), _onAuthenticated(std::move(onAuthenticated)) {}

AuthLandingScreen* AccountRoutes::landing() const {
    return new AuthLandingScreen(*_scope, *_api, _onAuthenticated);
}

void AccountRoutes::openLanding() const {
    open(landing(), false);
}

void AccountRoutes::openSignIn(bool replace) const {
    // A copy of the routes rides in the screen's callbacks, so they still work after this object
    // is gone. From sign-in, registration replaces the top route, while password reset opens over
    // it.
    const AccountRoutes routes = *this;
    open(new LoginScreen(
             *_scope, *_api, _onAuthenticated, [routes] { routes.openRegistration(true); },
             [routes] { routes.openPasswordReset(); }),
         replace);
}

void AccountRoutes::openRegistration(bool replace) const {
    const AccountRoutes routes = *this;
    // Registration's sign-in link replaces it with sign-in, so the two screens never stack.
    open(
        new RegisterScreen(*_scope, *_api, _onAuthenticated, [routes] { routes.openSignIn(true); }),
        replace);
}

void AccountRoutes::openPasswordReset() const {
    open(new ForgotPasswordScreen(*_scope, *_api, _onAuthenticated), false);
}

void AccountRoutes::openNameEntry(bool guest) const {
    open(new NameEntryScreen(*_scope, guest), false);
}

void AccountRoutes::open(QWidget* screen, bool replace) const {
    Navigator& navigator = *_scope->navigator;
    // Replacing pops at once, before the new page is pushed.
    if (replace) navigator.pop();
    // The captureless coroutine lambda takes the navigator and the page as parameters, so both
    // live in its coroutine frame. Captures would die with the temporary lambda before the push
    // resumes.
    spawn([](Navigator& to, QWidget* page) -> QCoro::Task<> { co_await to.push(page); }(navigator,
                                                                                        screen),
          "account route");
}

}  // namespace vorlen
