#include "app/ui/players/painted_badge.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

#include <cmath>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/paint/piece_paint.h"

namespace vorlen {

void drawBadgeCached(QPainter& p, const QRectF& box, qreal glow, const QString& key,
                     const std::function<void(QPainter&)>& paint) {
    // A badge on a window's widget draws through that window's pictures.
    const PictureCaches::Use pictures(windowPicturesOf(p));
    PiecePaint::drawCached(p, box.adjusted(-glow, -glow, glow, glow), key, paint);
}

QSize BadgeWidget::sizeHint() const {
    // A badge that shows nothing has no size (not Qt's invalid -1 by -1, which a fixed size
    // refuses with a warning).
    const QSizeF size = badgeSize().expandedTo(QSizeF(0, 0));
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void BadgeWidget::fitBadge() {
    setFixedSize(sizeHint());
    update();
}

void BadgeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setLayoutDirection(layoutDirection());
    paintBadge(p, VorlenTheme::of(this));
}

bool BadgeWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The words are the server's text: shown as plain text, never as markup.
        const QString text = tooltipText();
        if (!text.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               Qt::convertFromPlainText(text), this);
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace vorlen
