/*
 * Paints the two pill widgets of the profile header: a fixed-size gold VIP capsule, and a stat
 * pill with a value over a label. Size hints and painting measure text with the same font helpers,
 * so each hint fits what is drawn.
 */
#include "app/ui/profile/profile_pills.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/surface.h"

namespace vorlen {

namespace {

constexpr qreal kVipIcon = 14;

QFont vipFont() {
    return Fonts::sans(12, 900);
}

QFont valueFont() {
    return Fonts::sans(17, 800);
}

QFont labelFont() {
    return Fonts::sans(11);
}

// An icon and a text side by side from the reading start, centred in `box`.
void iconAndText(QPainter& p, const QRectF& box, Icon icon, qreal iconSize, const QColor& iconColor,
                 const QString& text, const QFont& font, const QColor& ink, bool rightToLeft) {
    // The pair is centred as one block. For example, with a box centre of 50, an icon of 14 and
    // text 30 wide, the total is 48 and the start is 26. Left to right, the icon sits at 26 and
    // the text at 44; right to left, the text sits at 26 and the icon at 60.
    constexpr qreal kSpace = 4;
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(text);
    const qreal total = iconSize + kSpace + textWidth;
    const qreal start = box.center().x() - total / 2;
    const qreal iconX = rightToLeft ? start + textWidth + kSpace : start;
    const qreal textX = rightToLeft ? start : start + iconSize + kSpace;
    Icons::paint(p, icon, QRectF(iconX, box.center().y() - iconSize / 2, iconSize, iconSize),
                 iconColor);
    p.setFont(font);
    p.setPen(ink);
    // The text box is the measured advance plus one pixel of slack, placed exactly at textX.
    p.drawText(QRectF(textX, box.top(), textWidth + 1, box.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

VipPill::VipPill(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("profile.vip"));
    // The size is fixed from the hint once, at construction.
    setFixedSize(sizeHint());
}

QSize VipPill::sizeHint() const {
    // The width is the 14 icon, a gap of 4, the advance of "VIP" and 24 of padding; the height is
    // a constant 26.
    return {int(std::ceil(kVipIcon + 4 +
                          QFontMetricsF(vipFont()).horizontalAdvance(QStringLiteral("VIP")) + 24)),
            26};
}

void VipPill::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.gold);
    // A radius of half the height gives fully round ends.
    p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    iconAndText(p, rect(), Icon::workspacePremium, kVipIcon, theme.onGold, QStringLiteral("VIP"),
                vipFont(), theme.onGold, isRightToLeft());
}

StatPill::StatPill(bool accent, QWidget* parent) : QWidget(parent), _accent(accent) {
    // Measured while both texts are still empty, so the minimum height is just the two font
    // heights plus 16, whatever is set later.
    setMinimumHeight(sizeHint().height());
}

void StatPill::set(const QString& value, const QString& label) {
    _value = value;
    _label = label;
    // updateGeometry makes the layout read the width again for the new texts.
    updateGeometry();
    update();
}

QSize StatPill::sizeHint() const {
    const qreal text = std::max(QFontMetricsF(valueFont()).horizontalAdvance(_value),
                                QFontMetricsF(labelFont()).horizontalAdvance(_label));
    // The width fits the wider of the value and the label, plus 28. The height stacks both font
    // heights plus 16.
    return {int(std::ceil(text + 28)), int(std::ceil(QFontMetricsF(valueFont()).height() +
                                                     QFontMetricsF(labelFont()).height() + 16))};
}

void StatPill::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box =
        paintSurface(p, rect(), 12, theme.background, _accent ? theme.gold : theme.outline, 1);
    const qreal valueHeight = QFontMetricsF(valueFont()).height();
    const QRectF valueBox(box.left(), box.top() + 8, box.width(), valueHeight);
    p.setFont(valueFont());
    p.setPen(_accent ? theme.gold : theme.textPrimary);
    // The value is drawn left to right so digits and "%" keep their order in right-to-left pages.
    // The widget's direction is restored for the label.
    p.setLayoutDirection(Qt::LeftToRight);
    p.drawText(valueBox, Qt::AlignCenter, _value);
    p.setLayoutDirection(layoutDirection());
    p.setFont(labelFont());
    p.setPen(theme.textMuted);
    // The label fills the space from under the value to 6 above the inner box's bottom.
    p.drawText(
        QRectF(box.left(), valueBox.bottom(), box.width(), box.bottom() - valueBox.bottom() - 6),
        Qt::AlignCenter, _label);
}

}  // namespace vorlen
