/*
 * Paints a page's background: an opaque palette fill, then the gradient over it, so that
 * translucent gradient colours blend with that fill instead of with whatever lies underneath.
 */
#include "app/ui/kit/page_background.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/theme/vorlen_theme.h"

namespace vorlen {

void PageBackground::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.background);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, theme.backgroundTop);
    gradient.setColorAt(1, theme.backgroundBottom);
    painter.fillRect(rect(), gradient);
}

}  // namespace vorlen
