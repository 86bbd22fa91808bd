#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include "app/theme/vorlen_theme.h"

class QPainter;
class QWidget;

namespace vorlen {

// A colour given by a palette role (read at paint time) or fixed, with an opacity.
class ThemeColor {
public:
    using Role = QColor VorlenTheme::*;

    ThemeColor() = default;
    ThemeColor(Role role, qreal opacity = 1) : _role(role), _opacity(opacity) {}
    ThemeColor(const QColor& fixed, qreal opacity = 1) : _fixed(fixed), _opacity(opacity) {}

    QColor resolve(const VorlenTheme& theme) const;
    bool isSet() const { return _role || _fixed.isValid(); }

private:
    Role _role = nullptr;
    QColor _fixed;
    qreal _opacity = 1;
};

// `color` with its alpha multiplied by `opacity`.
QColor withOpacity(QColor color, qreal opacity);
// `color` with its alpha set to `alpha` (0..1).
QColor withAlpha(QColor color, qreal alpha);
// Lighter (amount > 0) or darker (amount < 0) in HSL lightness, clamped to 0..1.
QColor shiftLightness(const QColor& color, qreal amount);

QPainterPath roundedRect(const QRectF& rect, qreal radius);
// Rounded on the top corners only (sheets).
QPainterPath topRoundedRect(const QRectF& rect, qreal radius);

// A soft shadow of a rounded rectangle: `blur` is the blur radius, `spread` grows (or with a
// negative value shrinks) the shape before blurring.
struct Shadow {
    QColor color;
    qreal blur = 0;
    QPointF offset;
    qreal spread = 0;
};
void paintShadow(QPainter& painter, const QRectF& rect, qreal radius, const Shadow& shadow);

// Copies `drawn`, a picture whose top-left corner the painter puts at `topLeft`, as it is or
// turned with that corner at `origin`, at the whole device pixel nearest to where the painter
// puts it: a copy, never a resampling.
void blitWhole(QPainter& painter, QPointF topLeft, const QImage& drawn, QPointF origin = {});

// Whether `widget` holds the focus that the keyboard moved there (a click shows no ring). Only
// such a focus is one Enter presses: the user chose it.
bool showsFocusRing(const QWidget* widget);
// The ring of a focused control: a 2 px line just inside `rect`, readable on gold and on pages.
void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius, const VorlenTheme& theme);

}  // namespace vorlen
