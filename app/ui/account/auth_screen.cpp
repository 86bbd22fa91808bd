/*
 * Builds the shared frame of the account forms and runs their request cycle. The constructor lays
 * out the back button, heading, field slot, error line, gold button and footer once; derived
 * screens push their texts through syncFrame on each sync. sendRequest marks the form busy, clears
 * the error and spawns authenticate, which awaits the session and hands it to the root's handler.
 * Any exception goes to showFailure, which clears busy, shows the message and refocuses the
 * refused field.
 */
#include "app/ui/account/auth_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_exception.h"
#include "app/platform/phone_auth.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_column.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/layout/app_layout.h"
#include "app/ui/layout/form_pane.h"

Q_LOGGING_CATEGORY(lcAccount, "vorlen.account")

namespace vorlen {

namespace {

// Word wrap lets long titles and errors in either language break onto more lines instead of
// widening the column.
PlainLabel* centred(const QFont& font, ThemeColor color) {
    auto* label = new PlainLabel;
    label->setFont(font);
    label->setColor(color);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Equal stretches above and below the column share spare height evenly, centring the form; when
// the form is taller than the view, they shrink to nothing and the scroll area scrolls instead.
QVBoxLayout* scrollingColumn(QBoxLayout* page) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column sits in the middle when the window is taller than the form.
    auto* centre = new QWidget;
    auto* rows = new QVBoxLayout(centre);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    rows->addLayout(column);
    rows->addStretch(1);
    setClearContent(scroll, centre);  // the page paints the gradient
    page->addWidget(new FormPane(scroll), 1);
    return column;
}

AuthScreen::AuthScreen(const AppScope& scope, const AccountApi& api,
                       OnAuthenticated onAuthenticated, QWidget* parent)
    : Screen(scope, parent),
      _api(api),
      _onAuthenticated(std::move(onAuthenticated)),
      _back(new IconButton(Icon::arrowBack)),
      _icon(centred(Fonts::icons(48), &VorlenTheme::goldLight)),
      _title(centred(Fonts::sans(24, 800), &VorlenTheme::textPrimary)),
      _subtitle(centred(Fonts::sans(14), &VorlenTheme::textSecondary)),
      _fields(new QVBoxLayout),
      _errorLine(centred(Fonts::sans(13.5), &VorlenTheme::danger)),
      _action(new GoldButton),
      _footer(new QVBoxLayout) {
    QVBoxLayout* page = pageColumn(this);
    page->setContentsMargins(8, 8, 8, 0);

    auto* top = new QHBoxLayout;
    top->addWidget(_back);
    top->addStretch(1);
    page->addLayout(top);
    connect(_back, &QAbstractButton::clicked, this, [this] { Navigator::of(this).maybePop(); });

    QVBoxLayout* form = scrollingColumn(page);
    form->setContentsMargins(16, 8, 16, 24);
    form->addWidget(_icon);
    form->addSpacing(12);
    form->addWidget(_title);
    form->addSpacing(8);
    form->addWidget(_subtitle);
    form->addSpacing(24);
    _fields->setSpacing(12);
    form->addLayout(_fields);
    form->addSpacing(12);
    form->addWidget(_errorLine);
    form->addSpacing(12);
    _action->setMinimumHeight(52);
    form->addWidget(_action);
    form->addSpacing(8);
    form->addLayout(_footer);
    connect(_action, &QAbstractButton::clicked, this, [this] { act(); });
}

QString AuthScreen::title() const {
    return _title->text();
}

void AuthScreen::syncFrame(Icon icon, const QString& title, const QString& subtitle,
                           const QString& actionLabel) {
    // Set on every sync rather than in the constructor, so the glyph and the tr2 label follow the
    // current language.
    _back->setGlyph(AppLayout::backArrow(this));
    _back->setLabel(tr2(u"Retour", u"رجوع"));
    // fromUcs4 takes a code point array, so an icon code point above the 16-bit range still
    // becomes a correct surrogate pair; the length counts one code point.
    _icon->setText(QString::fromUcs4(std::array{Icons::codepoint(icon)}.data(), 1));
    _title->setText(title);
    _subtitle->setText(subtitle);
    _errorLine->setText(error());
    // Visibility follows whether an error is set, not whether its text is empty, so an explicitly
    // set empty string still shows the line.
    _errorLine->setVisible(_error.has_value());
    _action->setText(actionLabel);
    _action->setBusy(_busy);
}

void AuthScreen::setError(std::optional<QString> error) {
    // Only stored here; the frame reads it back through error() in syncFrame.
    _error = std::move(error);
    scheduleSync();
}

void AuthScreen::setError(const QString& error, QWidget* wrongField) {
    setError(error);
    // Enabled again first: a disabled field takes no focus.
    syncNow();
    if (wrongField) wrongField->setFocus(Qt::OtherFocusReason);
}

void AuthScreen::setBusy(bool busy) {
    _busy = busy;
    scheduleSync();
}

// ApiException and PhoneAuthException are caught before std::exception, so their own user-facing
// text is used; only the generic cases are logged, and those log e.what() or a fixed line, never
// the fields.
void AuthScreen::showFailure(std::exception_ptr failure) {
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        text = e.error();
    } catch (const PhoneAuthException& e) {
        text = e.message();
    } catch (const std::exception& e) {
        qCWarning(lcAccount) << "account form failed:" << e.what();
        text = connectionFailed().error();
    } catch (...) {
        qCWarning(lcAccount) << "account form failed with an unknown error";
        text = connectionFailed().error();
    }
    // Busy is cleared directly rather than through setBusy, so the syncNow inside setError applies
    // the message and the idle state together, before the field takes focus.
    _busy = false;
    TextField* refused = refusedField();
    setError(text, refused);
    // The cast gives null when the editor is not a QLineEdit; such an editor still gets focus,
    // just without a selection.
    if (auto* line = refused ? qobject_cast<QLineEdit*>(refused->editor()) : nullptr)
        line->selectAll();
}

void AuthScreen::sendRequest(QCoro::Task<AuthSession> request, const char* what) {
    setBusy(true);
    setError(std::nullopt);
    spawn(authenticate(std::move(request)), what);
}

QCoro::Task<> AuthScreen::authenticate(QCoro::Task<AuthSession> request) {
    // shown is tested after each await, so nothing touches this screen once it is no longer shown.
    const StillShown shown(this);
    // A copy: the root's handler closes this screen while it runs.
    const OnAuthenticated onAuthenticated = _onAuthenticated;
    try {
        AuthSession session = co_await std::move(request);
        if (!shown) co_return;
        co_await onAuthenticated(std::move(session));
    } catch (...) {
        // A failure of the handler itself also lands here, and is shown only while the screen is
        // still up.
        if (shown) showFailure(std::current_exception());
    }
}

void AuthScreen::enableWhenIdle(std::initializer_list<QWidget*> widgets) const {
    for (QWidget* widget : widgets) setEnabledKeepingFocus(widget, !_busy);
}

TextButton* AuthScreen::addLink(ThemeColor color, bool bold) {
    auto* link = new TextButton;
    link->setColor(color);
    link->setFont(Fonts::sans(14, bold ? 700 : 400));
    // AlignHCenter keeps each link at its own width, centred, instead of stretching it across the
    // column.
    _footer->addWidget(link, 0, Qt::AlignHCenter);
    return link;
}

namespace AuthFields {

namespace {

QLineEdit* line(TextField* field) {
    return static_cast<QLineEdit*>(field->editor());
}

}  // namespace

TextField* phone() {
    auto* field = new TextField(TextField::Kind::Digits);
    field->setLeftToRight(true);
    QFont font = Fonts::sans(18);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    line(field)->setFont(font);
    line(field)->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    return field;
}

TextField* password() {
    auto* field = new TextField(TextField::Kind::Password);
    // Bullets at 18; the hint smaller so that the longest one fits beside the eye on a phone.
    const auto fit = [editor = line(field)](const QString& text) {
        editor->setFont(Fonts::sans(text.isEmpty() ? 14 : 18));
    };
    QObject::connect(field, &TextField::textChanged, field, fit);
    // Run once with empty text, so the hint's smaller font is in place before anything is typed.
    fit({});
    line(field)->setAlignment(Qt::AlignCenter);
    return field;
}

TextField* code() {
    auto* field = new TextField(TextField::Kind::Digits);
    field->setMaxLength(6);
    field->setLeftToRight(true);
    field->setHint(QStringLiteral("••••••"));
    QFont font = Fonts::sans(24);
    // Absolute spacing of 8 px between characters keeps the six digits visibly apart.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    line(field)->setFont(font);
    line(field)->setAlignment(Qt::AlignCenter);
    line(field)->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

TextField* text(int maxLength) {
    auto* field = new TextField(TextField::Kind::Text);
    field->setMaxLength(maxLength);
    line(field)->setAlignment(Qt::AlignCenter);
    return field;
}

QWidget* phoneRow(QWidget* dialButton, TextField* phone) {
    auto* row = new QWidget;
    // Forced left to right, so the dial button stays left of the number even when the app lays out
    // right to left.
    row->setLayoutDirection(Qt::LeftToRight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(dialButton);
    layout->addWidget(phone, 1);
    return row;
}

}  // namespace AuthFields

}  // namespace vorlen
