/*
 * Builds a dialog panel as one vertical column: the title paragraph, an optional message, any
 * added content, a fixed gap, and then a row of actions. The action row begins with a stretch, so
 * buttons gather at its trailing end in the order they are added. addContent relies on the column
 * always ending with the gap and the action row, and setTitleLeading moves the title into a new
 * first row. confirm builds a card with a cancel action and a confirm action, hands it to the
 * navigator, and turns the dialog's closing value into true, false or no answer.
 */
#include "app/ui/kit/dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"

namespace vorlen {
namespace {

// About a word-wrapped label's own line spacing at these sizes.
constexpr qreal kTitleLineHeight = 1.25;
constexpr qreal kMessageLineHeight = 1.35;

}  // namespace

// _title and _actions are created in the initializer list so that setTitleLeading and addAction
// can reach them after construction.
DialogCard::DialogCard(const QString& title, const QString& message, QWidget* parent)
    : QWidget(parent), _title(new Paragraph), _actions(new QHBoxLayout) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 16);
    column->setSpacing(12);
    auto* heading = _title;
    heading->setObjectName(QStringLiteral("dialog.title"));
    heading->setFont(Fonts::sans(18, 800));
    // Paragraphs break a name too long for the card anywhere: a word wrap would widen it.
    heading->setText(title);
    heading->setColor(&VorlenTheme::textPrimary);
    heading->setLineHeight(kTitleLineHeight);
    column->addWidget(heading);
    // An empty message adds no widget, so the column holds only the title, the gap and the
    // actions. addContent's count-minus-two insertion still lands before the gap.
    if (!message.isEmpty()) {
        auto* body = new Paragraph;
        body->setText(message);
        body->setObjectName(QStringLiteral("dialog.message"));
        body->setFont(Fonts::sans(14.5));
        body->setLineHeight(kMessageLineHeight);
        column->addWidget(body);
    }
    // The gap and the action row must stay the column's last two items, because addContent counts
    // back from the end.
    column->addSpacing(6);
    _actions->setSpacing(8);
    _actions->addStretch(1);
    column->addLayout(_actions);
}

// Inserts at count minus two. For example, with title, message, gap and actions the count is 4, so
// the widget goes to index 2, after the message and before the gap. Repeated calls stack in call
// order.
void DialogCard::addContent(QWidget* widget) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Before the gap and the row of actions.
    column->insertWidget(column->count() - 2, widget);
}

void DialogCard::setTitleLeading(QWidget* widget) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The title leaves the column and rejoins at index 0 inside the new row. The leading widget
    // keeps its natural width, while the title takes stretch 1 and the rest of the row.
    column->removeWidget(_title);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(widget, 0, Qt::AlignVCenter);
    row->addWidget(_title, 1, Qt::AlignVCenter);
    column->insertLayout(0, row);
}

TextButton* DialogCard::addAction(const QString& text) {
    auto* button = new TextButton(text);
    _actions->addWidget(button);
    return button;
}

TextButton* DialogCard::addCloseAction(const QString& text, const QVariant& result) {
    auto* button = addAction(text);
    button->setColor(&VorlenTheme::textSecondary);
    closeOnClick(button, this, result);
    return button;
}

GoldButton* DialogCard::addMainAction(const QString& text, bool destructive) {
    auto* button = new GoldButton(text);
    // Only ConfirmLook::danger passes destructive as true; every other caller gets the gold tone
    // unless it asks.
    button->setTone(destructive ? GoldButton::Tone::Danger : GoldButton::Tone::Gold);
    button->setMainAction(true);
    // A fixed policy and a 44-pixel fixed height keep the main button at its natural size instead
    // of stretching across the row.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFont(Fonts::sans(15, 800));
    button->setFixedHeight(44);
    _actions->addWidget(button);
    return button;
}

// The card's height is whatever its layout needs at this width, so a wrapped title or message
// makes the card taller.
int DialogCard::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

QCoro::Task<std::optional<bool>> confirm(Navigator& navigator, ConfirmText text, ConfirmLook look) {
    auto* card = new DialogCard(text.title, text.message);
    auto* cancel = card->addCloseAction(text.cancel, false);
    cancel->setObjectName(QStringLiteral("dialog.cancel"));
    QAbstractButton* ok = nullptr;
    // dangerText gets a flat action in the danger colour. The other looks get the filled main
    // action, in the danger tone only for ConfirmLook::danger.
    if (look == ConfirmLook::dangerText) {
        auto* flat = card->addAction(text.confirm);
        flat->setColor(&VorlenTheme::danger);
        ok = flat;
    } else {
        ok = card->addMainAction(text.confirm, look == ConfirmLook::danger);
    }
    ok->setObjectName(QStringLiteral("dialog.confirm"));
    // Either look of confirm closes with true, and the cancel action closes with false.
    closeOnClick(ok, card, true);
    const QVariant result = co_await navigator.showDialog(card);
    // An invalid QVariant means the dialog closed without either button being pressed; that is
    // reported as nullopt.
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toBool();
}

}  // namespace vorlen
