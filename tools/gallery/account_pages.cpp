/*
 * Builds the gallery's account pages: each entry puts a sign-in, registration, reset, landing or
 * name screen on the frame's navigator, fills its fields, and may press its main button or hand it
 * a failure. Screens that talk to a server get a fresh AccountStage, built when the entry runs and
 * deleted once the frame is destroyed. The stage offers two clients: one for a local game server
 * that answers, and one for a socket that takes requests and never replies. Registration and reset
 * pages pass their code step through atLastStep, and a phone authenticator that accepts any code.
 */
#include "tools/gallery/account_pages.h"

#include <QAbstractButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVBoxLayout>

#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/platform/phone_auth.h"
#include "app/ui/account/country_button.h"
#include "app/ui/account/forgot_password_screen.h"
#include "app/ui/account/landing_screen.h"
#include "app/ui/account/login_screen.h"
#include "app/ui/account/register_screen.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/text_field.h"
#include "tools/fake_backend/server/game_server.h"
#include "tools/gallery/gallery_wait.h"

namespace vorlen::gallery {
namespace {

// The back ends of the pictures: the local game server, which answers as the real one would,
// and a server that takes requests and never answers, for the busy forms. Both go with the frame.
class AccountStage final : public QObject {
public:
    // Members are built in declaration order (_server, _silent, _api, _silentApi), so _api reads
    // the origin of a server that already exists. silentOrigin() starts _silent listening before
    // _silentApi is made from that origin.
    explicit AccountStage(AppFrame& frame)
        : _server(anyPort()),
          _api(ApiConfig::fromOrigin(_server.origin())),
          _silentApi(ApiConfig::fromOrigin(silentOrigin())) {
        // The stage is made with new and has no parent, so this connection is what frees it.
        // deleteLater defers the delete until the frame's destruction has finished.
        connect(&frame, &QObject::destroyed, this, &QObject::deleteLater);
        // Every queued connection is taken and made a child of the stage, then left unread. Its
        // request stays open until the stage dies, which keeps a screen using silentApi busy for
        // the whole picture.
        connect(&_silent, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = _silent.nextPendingConnection()) socket->setParent(this);
        });
    }

    const ApiClient& api() const { return _api; }
    const ApiClient& silentApi() const { return _silentApi; }

private:
    // Port 0 lets the system pick a free port, so several stages, one per entry, never clash over
    // an address.
    static server::GameServerOptions anyPort() {
        server::GameServerOptions options;
        options.port = 0;
        return options;
    }
    QString silentOrigin() {
        _silent.listen(QHostAddress::LocalHost, 0);
        return QStringLiteral("http://127.0.0.1:%1/vorlen").arg(_silent.serverPort());
    }

    // Declaration order is relied on by the constructor: _silent must come before _silentApi, and
    // _server before _api.
    server::GameServer _server;
    QTcpServer _silent;
    ApiClient _api;
    ApiClient _silentApi;
};

// Confirms every code, as a platform that sends codes would.
class ConfirmingPhoneAuth final : public PhoneAuthenticator {
public:
    // Succeeds for any code and never waits; "123456" yields "id-123456".
    QCoro::Task<QString> verifyCode(QString code) override {
        co_return QStringLiteral("id-") + code;
    }
};

// Each call of the returned factory makes a new authenticator, so every screen owns its own.
PhoneCheckScreen::MakeAuthenticator confirming() {
    return [] { return std::make_unique<ConfirmingPhoneAuth>(); };
}

// A success handler that does nothing, so a screen that signs in stays as the picture shows it.
OnAuthenticated noHandler() {
    return [](AuthSession) -> QCoro::Task<> { co_return; };
}

// Lets the local server's answer arrive.
void waitForAnswer(AuthScreen* screen) {
    // Returns once the screen has handled the reply. Use it only with the answering server's
    // client, since the silent one keeps the screen busy.
    waitUntil([screen] { return !screen->busy(); });
}

// Shows `screen` alone on the navigator, or inside a plain parent at an offset.
template <typename T>
T* show(AppFrame& f, T* screen, bool offset = false) {
    if (!offset) {
        f.navigator().setRoot(screen);
        return screen;
    }
    // Margins of 36 left, 48 top, 12 right and 20 bottom move the screen off its parent's corner.
    // The parent owns the layout and, through it, the screen.
    auto* parent = new QWidget;
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(36, 48, 12, 20);
    layout->addWidget(screen);
    f.navigator().setRoot(parent);
    return screen;
}

LoginScreen* signIn(AppFrame& f, const ApiClient& api, bool offset = false) {
    return show(f,
                new LoginScreen(
                    f.scope(), api, noHandler(), [] {}, [] {}),
                offset);
}

RegisterScreen* registration(AppFrame& f, const ApiClient& api, bool offset = false) {
    return show(f,
                new RegisterScreen(
                    f.scope(), api, noHandler(), [] {}, confirming()),
                offset);
}

ForgotPasswordScreen* reset(AppFrame& f, const ApiClient& api) {
    return show(f, new ForgotPasswordScreen(f.scope(), api, noHandler(), confirming()));
}

// Clicks the main button, so the screen checks its form just as it would on a tap.
void press(AuthScreen* screen) {
    screen->mainButton()->click();
}

// The window is activated first so the focus shows in the picture; the focus reason is that of a
// Tab key press.
void focus(TextField* field) {
    field->window()->activateWindow();
    field->editor()->setFocus(Qt::TabFocusReason);
}

void fillSignIn(LoginScreen* screen, const QString& phone, const QString& password) {
    screen->phoneField()->setText(phone);
    screen->passwordField()->setText(password);
}

// Through the code step, which this platform never reaches by itself.
template <typename T>
T* atLastStep(T* screen) {
    // Enters the code step, types a six-digit code and presses. With the confirming authenticator
    // this moves past the code step: registration reaches its details, reset reaches its new
    // password.
    screen->enterCodeStep();
    screen->codeField()->setText(QStringLiteral("123456"));
    press(screen);
    return screen;
}

// Empty strings leave a field blank, which is how the validation pages show a missing value.
RegisterScreen* details(AppFrame& f, const ApiClient& api, const QString& password,
                        const QString& name, const QString& city, bool offset = false) {
    RegisterScreen* screen = atLastStep(registration(f, api, offset));
    screen->passwordField()->setText(password);
    screen->nameField()->setText(name);
    screen->cityField()->setText(city);
    return screen;
}

RegisterScreen* filledDetails(AppFrame& f, const ApiClient& api, bool offset = false) {
    return details(f, api, QStringLiteral("secret1"), QStringLiteral("Mariem Mint Ahmed"),
                   QStringLiteral("Nouakchott"), offset);
}

// As long as an account name may be.
QString longName() {
    return QStringLiteral("Mohamed Lemine Ould Sidi");
}

}  // namespace

void appendAccountPages(std::vector<Entry>& list) {
    // Each call makes a new stage for the frame at hand, so no two pages share a server or its
    // accounts.
    const auto stage = [](AppFrame& f) -> AccountStage& { return *new AccountStage(f); };
    std::vector<Entry> pages = {
        {"account_landing",
         [stage](AppFrame& f) {
             show(f, new AuthLandingScreen(f.scope(), stage(f).api(), noHandler()));
         }},
        {"account_landing_offset",
         [stage](AppFrame& f) {
             show(f, new AuthLandingScreen(f.scope(), stage(f).api(), noHandler()), true);
         }},
        {"account_landing_pushed",
         [stage](AppFrame& f) {
             // Over the home screen, as the sign-in gate shows it: with a way back.
             f.navigator().setRoot(new QWidget);
             // The blank root gives the navigator a page beneath the landing, so a way back is
             // shown.
             f.navigator().push(new AuthLandingScreen(f.scope(), stage(f).api(), noHandler()));
         }},
        {"account_name_entry", [](AppFrame& f) { show(f, new NameEntryScreen(f.scope(), true)); }},
        {"account_name_entry_pushed",
         [](AppFrame& f) {
             f.navigator().setRoot(new QWidget);
             f.navigator().push(new NameEntryScreen(f.scope(), true));
         }},
        {"account_name_entry_filled",
         [](AppFrame& f) {
             auto* screen = show(f, new NameEntryScreen(f.scope(), true), true);
             screen->nameField()->setText(QStringLiteral("Aïcha Mint El Moctar"));
             focus(screen->nameField());
         }},
        {"account_sign_in", [stage](AppFrame& f) { signIn(f, stage(f).api()); }},
        {"account_sign_in_filled",
         [stage](AppFrame& f) {
             LoginScreen* screen = signIn(f, stage(f).api());
             fillSignIn(screen, QStringLiteral("36123456"), QStringLiteral("secret"));
             focus(screen->passwordField());
         }},
        {"account_sign_in_invalid_phone",
         [stage](AppFrame& f) {
             LoginScreen* screen = signIn(f, stage(f).api());
             // Five digits, against the eight of the filled pages, with no password.
             fillSignIn(screen, QStringLiteral("36123"), {});
             press(screen);
         }},
        {"account_sign_in_no_password",
         [stage](AppFrame& f) {
             LoginScreen* screen = signIn(f, stage(f).api());
             fillSignIn(screen, QStringLiteral("36123456"), {});
             press(screen);
         }},
        {"account_sign_in_busy",
         [stage](AppFrame& f) {
             // The silent client never answers, so the press leaves the screen in its busy state.
             LoginScreen* screen = signIn(f, stage(f).silentApi());
             fillSignIn(screen, QStringLiteral("36123456"), QStringLiteral("secret"));
             press(screen);
         }},
        {"account_sign_in_refused",
         [stage](AppFrame& f) {
             // A wrong password goes to the local server; the page waits for the refusal so it
             // shows in the picture.
             LoginScreen* screen = signIn(f, stage(f).api(), true);
             fillSignIn(screen, QStringLiteral("36123456"), QStringLiteral("wrong-password"));
             press(screen);
             waitForAnswer(screen);
         }},
        {"account_sign_in_markup_error",
         [stage](AppFrame& f) {
             LoginScreen* screen = signIn(f, stage(f).api());
             fillSignIn(screen, QStringLiteral("36123456"), QStringLiteral("secret"));
             // The failure is handed over directly, with no request, to show how a 401 message
             // holding markup appears.
             screen->showFailure(
                 std::make_exception_ptr(ApiException(401, QStringLiteral("<b>x</b>"))));
         }},
        {"account_sign_in_offline",
         [stage](AppFrame& f) {
             LoginScreen* screen = signIn(f, stage(f).api());
             fillSignIn(screen, QStringLiteral("36123456"), QStringLiteral("secret"));
             // A connection failure is given directly, so the page needs no broken network.
             screen->showFailure(std::make_exception_ptr(connectionFailed()));
         }},
        {"account_sign_in_dial_sheet",
         [stage](AppFrame& f) { signIn(f, stage(f).api(), true)->dialButton()->click(); }},
        {"account_register", [stage](AppFrame& f) { registration(f, stage(f).api()); }},
        {"account_register_invalid_phone",
         [stage](AppFrame& f) {
             RegisterScreen* screen = registration(f, stage(f).api());
             screen->phoneField()->setText(QStringLiteral("3612"));
             press(screen);
         }},
        {"account_register_not_supported",
         [stage](AppFrame& f) {
             // A full eight-digit number, pressed against the answering server, at an offset.
             RegisterScreen* screen = registration(f, stage(f).api(), true);
             screen->phoneField()->setText(QStringLiteral("36123456"));
             press(screen);
         }},
        {"account_register_code",
         [stage](AppFrame& f) { registration(f, stage(f).api())->enterCodeStep(); }},
        {"account_register_code_short",
         [stage](AppFrame& f) {
             RegisterScreen* screen = registration(f, stage(f).api());
             screen->enterCodeStep();
             // Four digits, shorter than the six that atLastStep types.
             screen->codeField()->setText(QStringLiteral("1234"));
             press(screen);
         }},
        {"account_register_details",
         [stage](AppFrame& f) { details(f, stage(f).api(), {}, {}, {}); }},
        {"account_register_details_filled",
         [stage](AppFrame& f) {
             RegisterScreen* screen =
                 details(f, stage(f).api(), QStringLiteral("secret1"), longName(),
                         QStringLiteral("Nouadhibou, Dakhlet Nouadhibou"));
             focus(screen->nameField());
         }},
        {"account_register_details_short_password",
         [stage](AppFrame& f) {
             // "12345" has five characters; the filled pages use the seven of "secret1".
             press(details(f, stage(f).api(), QStringLiteral("12345"), longName(), {}));
         }},
        {"account_register_details_no_name",
         [stage](AppFrame& f) {
             // A name of spaces only, so the form sees text that is not a name.
             press(
                 details(f, stage(f).api(), QStringLiteral("secret1"), QStringLiteral("   "), {}));
         }},
        {"account_register_details_no_city",
         [stage](AppFrame& f) {
             press(details(f, stage(f).api(), QStringLiteral("secret1"), longName(), {}));
         }},
        {"account_register_details_busy",
         [stage](AppFrame& f) { press(filledDetails(f, stage(f).silentApi())); }},
        {"account_register_details_refused",
         [stage](AppFrame& f) {
             // The filled details go to the local server, and the page waits for its answer.
             RegisterScreen* screen = filledDetails(f, stage(f).api());
             press(screen);
             waitForAnswer(screen);
         }},
        {"account_register_details_offline",
         [stage](AppFrame& f) {
             filledDetails(f, stage(f).api())
                 ->showFailure(std::make_exception_ptr(connectionFailed()));
         }},
        {"account_register_country_sheet",
         [stage](AppFrame& f) { filledDetails(f, stage(f).api(), true)->countryRow()->click(); }},
        {"account_reset", [stage](AppFrame& f) { reset(f, stage(f).api()); }},
        {"account_reset_not_supported",
         [stage](AppFrame& f) {
             ForgotPasswordScreen* screen = reset(f, stage(f).api());
             screen->phoneField()->setText(QStringLiteral("36123456"));
             press(screen);
         }},
        {"account_reset_code", [stage](AppFrame& f) { reset(f, stage(f).api())->enterCodeStep(); }},
        {"account_reset_password",
         [stage](AppFrame& f) { focus(atLastStep(reset(f, stage(f).api()))->passwordField()); }},
        {"account_reset_password_short",
         [stage](AppFrame& f) {
             ForgotPasswordScreen* screen = atLastStep(reset(f, stage(f).api()));
             screen->passwordField()->setText(QStringLiteral("12345"));
             press(screen);
         }},
        {"account_reset_busy",
         [stage](AppFrame& f) {
             ForgotPasswordScreen* screen = atLastStep(reset(f, stage(f).silentApi()));
             screen->passwordField()->setText(QStringLiteral("secret1"));
             press(screen);
         }},
        {"account_reset_refused",
         [stage](AppFrame& f) {
             ForgotPasswordScreen* screen = atLastStep(reset(f, stage(f).api()));
             screen->passwordField()->setText(QStringLiteral("secret1"));
             press(screen);
             waitForAnswer(screen);
         }},
    };
    // Move iterators append the pages without copying their entries.
    list.insert(list.end(), std::make_move_iterator(pages.begin()),
                std::make_move_iterator(pages.end()));
}

}  // namespace vorlen::gallery
