/*
 * Paints one fixed-size square icon in a theme colour resolved at each paint, and lets mouse
 * events pass through to the widget beneath it.
 */
#include "app/ui/kit/icon_glyph.h"

#include <QPainter>

namespace vorlen {

IconGlyph::IconGlyph(Icon icon, int size, ThemeColor color, QWidget* parent)
    : QWidget(parent), _icon(icon), _color(color) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconGlyph::setIcon(Icon icon) {
    if (icon == _icon) return;
    _icon = icon;
    update();
}

void IconGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Icons::paint(painter, _icon, QRectF(rect()), _color.resolve(VorlenTheme::of(this)));
}

}  // namespace vorlen
