#pragma once

#include <QWidget>

#include <optional>

#include "app/ui/kit/paint.h"

namespace vorlen {

// A painted rounded surface: a fill (plain or a vertical gradient), an optional border and
// shadow. Children are laid out on it as on any widget.
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    void setFill(ThemeColor fill);
    void setGradient(ThemeColor top, ThemeColor bottom);
    void setBorder(ThemeColor color, qreal width = 1);
    void setRadius(qreal radius);
    void setShadow(ThemeColor color, qreal blur, QPointF offset, qreal spread = 0);
    qreal radius() const { return _radius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor _fill{&VorlenTheme::surface};
    ThemeColor _gradientEnd;
    ThemeColor _border;
    qreal _borderWidth = 0;
    qreal _radius = 16;
    ThemeColor _shadowColor;
    Shadow _shadow;
};

}  // namespace vorlen
