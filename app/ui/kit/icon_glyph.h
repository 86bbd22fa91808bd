#pragma once

#include <QWidget>

#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

// An icon that is only shown, not pressed: the leading mark of a row or a card heading.
class IconGlyph : public QWidget {
    Q_OBJECT
public:
    IconGlyph(Icon icon, int size, ThemeColor color, QWidget* parent = nullptr);

    void setIcon(Icon icon);
    Icon icon() const { return _icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon _icon;
    ThemeColor _color;
};

}  // namespace vorlen
