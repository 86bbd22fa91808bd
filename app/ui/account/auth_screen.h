#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>

#include "app/net/account/account_records.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/screen.h"

class QBoxLayout;
class QVBoxLayout;

namespace vorlen {

class AccountApi;
class GoldButton;
class IconButton;
class PlainLabel;
class TextButton;
class TextField;

// What the root runs with the session of a successful sign-in, registration or reset.
using OnAuthenticated = std::function<QCoro::Task<>(AuthSession)>;

// The page frame of the account forms: a back button at the top-start corner, then, centred
// and scrolling when the window is low, a large icon, the title, a subtitle, the screen's
// fields, the error line, the gold main button (a spinner while busy) and footer links.
// Derived screens fill the fields and the footer once and write the rest in sync().
class AuthScreen : public Screen {
    Q_OBJECT
public:
    AuthScreen(const AppScope& scope, const AccountApi& api, OnAuthenticated onAuthenticated,
               QWidget* parent = nullptr);

    bool busy() const { return _busy; }
    // The message under the fields, empty when there is none.
    QString error() const { return _error.value_or(QString()); }
    GoldButton* mainButton() const { return _action; }
    IconButton* backButton() const { return _back; }
    PlainLabel* errorLabel() const { return _errorLine; }
    QString title() const;
    // Leaves the busy state with the text for `failure`: the words of the back end or of the
    // phone verification unchanged, the connection text for anything else (a reply that does
    // not decode, a credential store that fails). Never logs what the user typed.
    void showFailure(std::exception_ptr failure);

protected:
    // Sets what the frame shows; every derived sync() calls this.
    void syncFrame(Icon icon, const QString& title, const QString& subtitle,
                   const QString& actionLabel);
    // The main button and Enter in the fields that submit run this.
    virtual void act() = 0;
    // The field the keyboard goes back to after the back end refused the form, its text
    // selected so that typing replaces it; nothing to keep the keyboard where it was.
    virtual TextField* refusedField() const { return nullptr; }

    void setError(std::optional<QString> error);
    // Shows `error` and gives the keyboard to the field that needs mending.
    void setError(const QString& error, QWidget* wrongField);
    void setBusy(bool busy);
    const AccountApi& api() const { return _api; }
    // Turns busy, clears the message and hands the session of `request` to the root's handler;
    // any failure ends in showFailure(). On success the form stays busy until the root closes it.
    void sendRequest(QCoro::Task<AuthSession> request, const char* what);

    // Enables `widgets` exactly while no request runs.
    void enableWhenIdle(std::initializer_list<QWidget*> widgets) const;

    QVBoxLayout* fields() const { return _fields; }
    QVBoxLayout* footer() const { return _footer; }
    // A footer link.
    TextButton* addLink(ThemeColor color, bool bold);

private:
    QCoro::Task<> authenticate(QCoro::Task<AuthSession> request);

    const AccountApi& _api;
    OnAuthenticated _onAuthenticated;
    std::optional<QString> _error;
    bool _busy = false;
    IconButton* _back;
    PlainLabel* _icon;
    PlainLabel* _title;
    PlainLabel* _subtitle;
    QVBoxLayout* _fields;
    PlainLabel* _errorLine;
    GoldButton* _action;
    QVBoxLayout* _footer;
};

// Adds to `page` a form pane (centred, at most 520 wide) holding a scrolling area with a column
// centred in it, and gives the column's layout.
QVBoxLayout* scrollingColumn(QBoxLayout* page);

// The fields of the account forms, built from the kit's text field.
namespace AuthFields {
// Digits only (typed or pasted), left to right, 18 px, no length limit.
TextField* phone();
// Obscured with the eye button, centred.
TextField* password();
// Digits only, at most 6, centred left to right, widely spaced.
TextField* code();
// Centred text of at most `maxLength` characters (a longer stored text is kept).
TextField* text(int maxLength);
// The dial button and the phone field side by side, left to right in both languages.
QWidget* phoneRow(QWidget* dialButton, TextField* phone);
}  // namespace AuthFields

}  // namespace vorlen
