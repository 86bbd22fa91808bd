/*
 * Draws a balance as a rounded capsule with a diamond icon and the number, the widget fixed to the
 * size the number needs. setBalance refits and repaints; painting measures the text again so icon
 * and number stay centred together.
 */
#include "app/ui/players/diamonds_pill.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

namespace {

constexpr qreal kIcon = 16;
constexpr qreal kSpace = 4;

QFont balanceFont() {
    return Fonts::sans(14, 800);
}

}  // namespace

DiamondsPill::DiamondsPill(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

void DiamondsPill::setBalance(qint64 balance, bool checked) {
    _balance = balance;
    _checked = checked;
    setFixedSize(sizeHint());
    update();
}

QSize DiamondsPill::sizeHint() const {
    const qreal text = QFontMetricsF(balanceFont()).horizontalAdvance(QString::number(_balance));
    // Icon, gap and text plus 28 pixels of padding, rounded up, at a fixed height of 30: for a
    // text 40 wide, 16 + 4 + 40 + 28 = 88.
    return {int(std::ceil(kIcon + kSpace + text + 28)), 30};
}

void DiamondsPill::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-pixel border lies on whole pixels and is not cut at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withOpacity(kDiamondColor, 0.5), 1));
    p.setBrush(withOpacity(kDiamondColor, 0.12));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    // Diamond then number, centred, left to right whatever the language.
    const QString text = QString::number(_balance);
    const qreal textWidth = QFontMetricsF(balanceFont()).horizontalAdvance(text);
    // Icon and number are centred as one group: for a box centred at 44 and a text 40 wide, the
    // group is 60 wide and starts at 14.
    const qreal start = box.center().x() - (kIcon + kSpace + textWidth) / 2;
    Icons::paint(p, Icon::diamond, QRectF(start, box.center().y() - kIcon / 2, kIcon, kIcon),
                 kDiamondColor);
    p.setFont(balanceFont());
    p.setPen(_checked ? theme.textPrimary : theme.textMuted);
    p.setLayoutDirection(Qt::LeftToRight);
    // One pixel of extra width keeps the measured text from being clipped by rounding.
    p.drawText(QRectF(start + kIcon + kSpace, box.top(), textWidth + 1, box.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace vorlen
