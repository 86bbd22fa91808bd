/*
 * Panel's setters store its look and schedule a repaint, and paintEvent turns each ThemeColor into
 * a colour against the widget's theme at paint time. The shadow is drawn first, then the fill and
 * border through paintSurface.
 */
#include "app/ui/kit/panel.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/ui/kit/surface.h"

namespace vorlen {

Panel::Panel(QWidget* parent) : QWidget(parent) {}

void Panel::setFill(ThemeColor fill) {
    _fill = fill;
    _gradientEnd = {};
    update();
}

void Panel::setGradient(ThemeColor top, ThemeColor bottom) {
    _fill = top;
    _gradientEnd = bottom;
    update();
}

void Panel::setBorder(ThemeColor color, qreal width) {
    _border = color;
    _borderWidth = width;
    update();
}

void Panel::setRadius(qreal radius) {
    _radius = radius;
    update();
}

void Panel::setShadow(ThemeColor color, qreal blur, QPointF offset, qreal spread) {
    _shadowColor = color;
    // The colour field stays empty here; paintEvent fills it from _shadowColor in a copy at each
    // paint.
    _shadow = {QColor(), blur, offset, spread};
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    // The shadow and the gradient's two ends use this box, inset by half the border width (1 px
    // for a 2 px border). paintSurface gets the whole area and the width.
    const qreal inset = _borderWidth / 2;
    const QRectF box = area.adjusted(inset, inset, -inset, -inset);
    if (_shadowColor.isSet()) {
        Shadow shadow = _shadow;
        shadow.color = _shadowColor.resolve(theme);
        paintShadow(painter, box, _radius, shadow);
    }
    QBrush fill;
    if (_gradientEnd.isSet()) {
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        gradient.setColorAt(0, _fill.resolve(theme));
        gradient.setColorAt(1, _gradientEnd.resolve(theme));
        fill = gradient;
    } else if (_fill.isSet()) {
        fill = _fill.resolve(theme);
    }
    paintSurface(painter, area, _radius, fill, _border.isSet() ? _border.resolve(theme) : QColor(),
                 _borderWidth);
}

}  // namespace vorlen
