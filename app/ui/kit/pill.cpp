/*
 * Paints a rounded tag whose size follows its text and padding. The text and padding setters call
 * updateGeometry so layouts ask sizeHint again, while the colour setters only repaint. Colours
 * resolve against the widget's theme each time it paints.
 */
#include "app/ui/kit/pill.h"

#include <QPainter>

#include "app/ui/kit/fonts.h"
#include "app/ui/kit/surface.h"

namespace vorlen {

Pill::Pill(const QString& text, QWidget* parent) : QWidget(parent), _text(text) {
    setFont(Fonts::sans(11, 800));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Pill::setText(const QString& text) {
    _text = text;
    updateGeometry();
    update();
}

void Pill::setColors(ThemeColor fill, ThemeColor ink) {
    _fill = fill;
    _ink = ink;
    update();
}

void Pill::setBorder(ThemeColor color, qreal width) {
    _border = color;
    _borderWidth = width;
    update();
}

void Pill::setPadding(qreal horizontal, qreal vertical) {
    _padX = horizontal;
    _padY = vertical;
    updateGeometry();
}

QSize Pill::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const int height = qCeil(metrics.height() + 2 * _padY + 2 * _borderWidth);
    const int width = qCeil(metrics.horizontalAdvance(_text) + 2 * _padX + 2 * _borderWidth);
    // Width never drops below height, so a one-character count becomes a circle: an advance of 2
    // px with padding 8 gives 18, and a height of 19 raises it to 19.
    return {qMax(width, height), height};
}

void Pill::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    // A radius of half the height, less the border width, gives fully rounded ends. With no border
    // colour set, an invalid QColor is passed in its place.
    const QRectF box =
        paintSurface(painter, area, (area.height() - _borderWidth) / 2, _fill.resolve(theme),
                     _border.isSet() ? _border.resolve(theme) : QColor(), _borderWidth);
    painter.setPen(_ink.resolve(theme));
    painter.setFont(font());
    // Counts such as "+99" read left to right whatever the page's direction.
    painter.setLayoutDirection(_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(box, Qt::AlignCenter, _text);
}

}  // namespace vorlen
