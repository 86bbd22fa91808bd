#include "app/ui/kit/panel.h"

#include <QLinearGradient>
#include <QPainter>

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
    _shadow = {QColor(), blur, offset, spread};
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(_borderWidth / 2, _borderWidth / 2,
                                               -_borderWidth / 2, -_borderWidth / 2);
    if (_shadowColor.isSet()) {
        Shadow shadow = _shadow;
        shadow.color = _shadowColor.resolve(theme);
        paintShadow(painter, box, _radius, shadow);
    }
    const QPainterPath path = roundedRect(box, _radius);
    if (_gradientEnd.isSet()) {
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        gradient.setColorAt(0, _fill.resolve(theme));
        gradient.setColorAt(1, _gradientEnd.resolve(theme));
        painter.fillPath(path, gradient);
    } else if (_fill.isSet()) {
        painter.fillPath(path, _fill.resolve(theme));
    }
    if (_border.isSet() && _borderWidth > 0) {
        painter.setPen(QPen(_border.resolve(theme), _borderWidth));
        painter.drawPath(path);
    }
}

}  // namespace vorlen
