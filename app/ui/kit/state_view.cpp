/*
 * Stacks three pages in one QStackedLayout: the centred spinner first, then the message page
 * (glyph, wrapped text and retry), then the content. The show methods switch the page and record
 * the state; showMessage also fills the glyph, text and retry for both the error and the empty
 * case. The retry button can be swapped after construction, and placeRetry keeps one slot for it
 * in the message column and connects it to retry().
 */
#include "app/ui/kit/state_view.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/progress.h"

namespace vorlen {

namespace {

// `inner` in the middle of a page. A row between two stretches gives it its width, and the
// page asks its height for that width: a layout asks a widget that has a layout of its own for
// that layout's height at the width it offers, whatever the widget would answer.
QWidget* centred(QWidget* inner) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(inner);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    return page;
}

// The message's column, as wide as the page up to its maximum.
class MessageColumn final : public QWidget {
public:
    explicit MessageColumn(int maxWidth) { setMaximumWidth(maxWidth); }

    // With its maximum width as its hint, the column asks for up to 420 wide, and the row's
    // stretches take what is left on wider pages.
    QSize sizeHint() const override { return {maximumWidth(), QWidget::sizeHint().height()}; }
};

}  // namespace

StateView::StateView(QWidget* content, QWidget* parent)
    : QWidget(parent),
      _stack(new QStackedLayout(this)),
      _content(content),
      _spinner(new Spinner(32)),
      _text(new PlainLabel),
      _retry(nullptr),
      _glyph(new IconGlyph(Icon::info, 56, &VorlenTheme::textMuted)) {
    // Index 0: showLoading switches by this index, so the spinner page must be added first.
    _stack->addWidget(centred(_spinner));

    auto* message = new MessageColumn(420);
    auto* column = new QVBoxLayout(message);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(_glyph, 0, Qt::AlignHCenter);
    _text->setObjectName(QStringLiteral("state.text"));
    _text->setFont(Fonts::sans(15, 600));
    _text->setColor(&VorlenTheme::textSecondary);
    _text->setWordWrap(true);
    _text->setAlignment(Qt::AlignHCenter);
    column->addWidget(_text);
    // The gold button is the default; having no button yet, placeRetry appends it below the text.
    placeRetry(new GoldButton);
    _messagePage = centred(message);
    _stack->addWidget(_messagePage);
    _stack->addWidget(content);
    // A new view starts on the spinner.
    showLoading();
}

void StateView::useOutlinedRetry() {
    auto* button = new OutlineButton;
    button->setLeadingIcon(Icon::refresh);
    button->setInk(&VorlenTheme::textPrimary);
    button->setBorder(&VorlenTheme::outline, 1);
    // The text and visibility carry over, so a swap after showError keeps what the old button
    // showed.
    button->setText(_retry->text());
    button->setVisible(!_retry->isHidden());
    placeRetry(button);
}

void StateView::placeRetry(QAbstractButton* button) {
    button->setObjectName(QStringLiteral("state.retry"));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedHeight(44);
    connect(button, &QAbstractButton::clicked, this, &StateView::retry);
    // The message column's layout is reached through the text label that lives in it.
    auto* column = static_cast<QVBoxLayout*>(_text->parentWidget()->layout());
    if (_retry) {
        // replaceWidget returns the old layout item, which is deleted; the old button is deleted
        // on its own because the layout does not own widgets.
        delete column->replaceWidget(_retry, button);
        delete _retry;
    } else {
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    _retry = button;
    // The width is fixed at the current text's hint, so it must be set again whenever the text
    // changes.
    _retry->setFixedWidth(_retry->sizeHint().width());
}

void StateView::showLoading() {
    _state = State::Loading;
    _stack->setCurrentIndex(0);
}

void StateView::showError(const QString& text, const QString& retryText, Icon icon) {
    showMessage(State::Error, text, retryText, icon);
}

void StateView::showEmpty(const QString& text, const QString& retryText, Icon icon) {
    showMessage(State::Empty, text, retryText, icon);
}

void StateView::showContent() {
    _state = State::Content;
    _stack->setCurrentWidget(_content);
}

QString StateView::message() const {
    // The label keeps its text through a switch to loading or content, so the text is reported
    // only while a message page is current.
    return _state == State::Error || _state == State::Empty ? _text->text() : QString();
}

void StateView::showMessage(State state, const QString& text, const QString& retryText, Icon icon) {
    _state = state;
    _glyph->setIcon(icon);
    _text->setText(text);
    _retry->setText(retryText);
    _retry->setVisible(!retryText.isEmpty());
    // A new text changes the hint; the width fixed for the previous text would otherwise clip or
    // pad the button.
    _retry->setFixedWidth(_retry->sizeHint().width());
    _stack->setCurrentWidget(_messagePage);
    _messagePage->update();
}

}  // namespace vorlen
