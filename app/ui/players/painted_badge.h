#pragma once

#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

namespace vorlen {

struct VorlenTheme;

// Draws a badge whose pill fills `box` through the pictures of the painter's window, with room
// of `glow` around it for its glow; `key` names everything the picture depends on.
void drawBadgeCached(QPainter& p, const QRectF& box, qreal glow, const QString& key,
                     const std::function<void(QPainter&)>& paint);

// A painted badge as a widget of the badge's own size, drawn in the widget's direction, whose
// tooltip is the badge's words as plain text.
class BadgeWidget : public QWidget {
    Q_OBJECT
public:
    QSize sizeHint() const override;

protected:
    using QWidget::QWidget;

    virtual QSizeF badgeSize() const = 0;
    virtual void paintBadge(QPainter& p, const VorlenTheme& theme) const = 0;
    // Empty when the badge has no tooltip.
    virtual QString tooltipText() const = 0;
    // Takes the badge's size after its spec changed.
    void fitBadge();

    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace vorlen
