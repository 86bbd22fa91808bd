#pragma once

#include <QWidget>

#include "app/ui/kit/paint.h"

namespace vorlen {

// A small fully rounded tag with a short text, e.g. "VIP" or a count.
class Pill : public QWidget {
    Q_OBJECT
public:
    explicit Pill(const QString& text = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return _text; }
    void setColors(ThemeColor fill, ThemeColor ink);
    void setBorder(ThemeColor color, qreal width);
    void setPadding(qreal horizontal, qreal vertical);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    ThemeColor _fill{&VorlenTheme::gold};
    ThemeColor _ink{&VorlenTheme::onGold};
    ThemeColor _border;
    qreal _borderWidth = 0;
    qreal _padX = 8;
    qreal _padY = 2;
};

}  // namespace vorlen
