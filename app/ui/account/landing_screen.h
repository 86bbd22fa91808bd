#pragma once

#include "app/ui/account/auth_screen.h"
#include "app/ui/kit/buttons.h"

namespace vorlen {

class AccountRoutes;
class GoldButton;
class PlainLabel;
class SimpleTopBar;
class TextButton;

// "Vorlen" in a large letter-spaced serif, filled with a vertical gold gradient.
class GoldTitle : public QWidget {
    Q_OBJECT
public:
    explicit GoldTitle(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The first screen without a session: sign in, create an account or play as a guest under a
// chosen name.
class AuthLandingScreen final : public Screen {
    Q_OBJECT
public:
    AuthLandingScreen(const AppScope& scope, const AccountApi& api, OnAuthenticated onAuthenticated,
                      QWidget* parent = nullptr);

    GoldButton* signInButton() const { return _signIn; }
    OutlineButton* registerButton() const { return _register; }
    TextButton* guestButton() const { return _guest; }
    SimpleTopBar* topBar() const { return _top; }

protected:
    void sync() override;
    void showEvent(QShowEvent* event) override;

private:
    const AccountApi& _api;
    OnAuthenticated _onAuthenticated;
    PlainLabel* _tagline;
    GoldButton* _signIn;
    OutlineButton* _register;
    PlainLabel* _note;
    TextButton* _guest;
    SimpleTopBar* _top;
};

// Asks for the display name and stores it with the guest flag.
class NameEntryScreen final : public Screen {
    Q_OBJECT
public:
    NameEntryScreen(const AppScope& scope, bool guest, QWidget* parent = nullptr);

    TextField* nameField() const { return _name; }
    GoldButton* startButton() const { return _start; }
    SimpleTopBar* topBar() const { return _top; }

protected:
    void sync() override;
    void showEvent(QShowEvent* event) override;

private:
    void submit();

    bool _guest;
    PlainLabel* _welcome;
    TextField* _name;
    GoldButton* _start;
    SimpleTopBar* _top;
};

// The account screens as routes of the window's navigator. Sign-in and registration replace
// each other when the user switches between them, so only one of them lies above the landing.
class AccountRoutes {
public:
    AccountRoutes(const AppScope& scope, const AccountApi& api, OnAuthenticated onAuthenticated);

    // The landing, for the root to show or push.
    AuthLandingScreen* landing() const;
    void openLanding() const;
    // `replace`: in place of the top route instead of over it.
    void openSignIn(bool replace = false) const;
    void openRegistration(bool replace = false) const;
    void openPasswordReset() const;
    void openNameEntry(bool guest = true) const;

private:
    void open(QWidget* screen, bool replace) const;

    const AppScope* _scope;
    const AccountApi* _api;
    OnAuthenticated _onAuthenticated;
};

}  // namespace vorlen
