/*
 * Holds the pieces the store's screens share. Two wording functions serve purchases whose answer
 * was lost. A label factory and row and card styling use gold borders for highlighted items.
 * `DialogPanel` sizes a dialog by its wrapped texts, and `DiamondAmount` paints a diamond icon
 * beside a number. The functions build or style widgets the caller owns and places.
 */
#include "app/ui/store/store_common.h"

#include <QBoxLayout>
#include <QPainter>

#include <cmath>

#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/panel.h"

namespace vorlen {

// The flow falls back on this when a `FailureTexts` leaves `unconfirmed` empty.
QString unconfirmedPurchaseText() {
    return tr2(u"L'achat n'a pas pu être confirmé — votre solde est à jour",
               u"تعذّر تأكيد الشراء — رصيدك الآن محدَّث");
}

// The fallback for an empty `unchecked`, shown while the read-back itself fails.
QString uncheckedPurchaseText() {
    return tr2(u"L'achat n'a pas pu être confirmé — votre solde n'a pas pu être vérifié",
               u"تعذّر تأكيد الشراء — وتعذّر التحقّق من رصيدك");
}

// A null parent leaves the label to be reparented by the layout it is added to.
PlainLabel* storeText(qreal px, int weight, ThemeColor color, bool wrap, QWidget* parent) {
    auto* label = new PlainLabel(parent);
    label->setFont(Fonts::sans(px, weight));
    label->setColor(color);
    if (wrap) label->setWordWrap(true);
    return label;
}

void setHighlighted(Panel* card, bool highlighted) {
    if (highlighted) {
        card->setBorder(&VorlenTheme::gold, 1.4);
    } else {
        card->setBorder(&VorlenTheme::outline, 1);
    }
}

void layOutStoreRow(Panel* row, bool highlighted, QWidget* leading, QWidget* title, QWidget* note,
                    QWidget* trailing) {
    row->setFill(&VorlenTheme::surface);
    setHighlighted(row, highlighted);
    // Installs the layout on `row`; a row that already has one keeps its old layout.
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(14, 12, 14, 12);
    line->setSpacing(12);
    if (leading) line->addWidget(leading);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(note);
    line->addLayout(texts, 1);
    line->addWidget(trailing);
}

Panel* storeCard(QWidget* parent) {
    auto* card = new Panel(parent);
    card->setFill(&VorlenTheme::surface);
    card->setRadius(16);
    setHighlighted(card, false);
    return card;
}

int DialogPanel::heightForWidth(int width) const {
    // The layout's total height includes its margins and wrapped labels at `width`; without a
    // layout the `QWidget` default applies.
    return layout() ? layout()->totalHeightForWidth(width) : QWidget::heightForWidth(width);
}

DiamondAmount::DiamondAmount(qreal px, int weight, QWidget* parent) : QWidget(parent), _px(px) {
    setFont(Fonts::sans(px, weight));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DiamondAmount::setAmount(qint64 amount) {
    // An unchanged amount skips the relayout and repaint.
    if (amount == _amount) return;
    _amount = amount;
    updateGeometry();
    update();
}

void DiamondAmount::setColors(ThemeColor icon, ThemeColor number) {
    _icon = icon;
    _number = number;
    update();
}

QSize DiamondAmount::sizeHint() const {
    const int number = fontMetrics().horizontalAdvance(QString::number(_amount));
    // The icon's ceiled side, a 3 px gap, the number and 1 spare pixel. At px 14 with a number 24
    // wide this gives 14 + 3 + 24 + 1 = 42. The height is the taller of the icon and the font.
    return {int(std::ceil(_px)) + 3 + number + 1,
            std::max(int(std::ceil(_px)), fontMetrics().height())};
}

void DiamondAmount::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Left to right whatever the layout direction: the icon, then the number.
    const QRectF icon(0, (height() - _px) / 2, _px, _px);
    Icons::paint(painter, Icon::diamond, icon, _icon.resolve(theme));
    painter.setFont(font());
    painter.setPen(_number.resolve(theme));
    // `AlignAbsolute` keeps left as left under right-to-left layouts.
    painter.drawText(QRectF(_px + 3, 0, width() - _px - 3, height()),
                     Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter,
                     QString::number(_amount));
}

}  // namespace vorlen
