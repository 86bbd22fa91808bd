#include "app/ui/layout/table_stage.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "app/core/off_thread.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/stage.h"
#include "app/ui/layout/app_layout.h"

namespace vorlen {

TableStage::TableStage(QWidget* child, QWidget* parent)
    : QWidget(parent), _frame(new QWidget(this)), _child(child) {
    Stage::mark(_frame);
    auto* layout = new QVBoxLayout(_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_child);
}

QRect TableStage::stageRect() const {
    const QSizeF window = size();
    if (!AppStage::framed(window)) return rect();
    const QSizeF stage = AppStage::of(window);
    const QSize whole(qRound(stage.width()), qRound(stage.height()));
    return {(width() - whole.width()) / 2, (height() - whole.height()) / 2, whole.width(),
            whole.height()};
}

void TableStage::resizeEvent(QResizeEvent* event) {
    _frame->setGeometry(stageRect());
    QWidget::resizeEvent(event);
}

void TableStage::paintEvent(QPaintEvent* event) {
    // The table covers its stage: repaints of the table alone need no background.
    if (!AppStage::framed(size()) || stageRect().contains(event->rect())) return;
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), theme.background);
    // Radius 0.9 of the window, measured on its shorter side.
    const qreal radius = 0.9 * qMin(width(), height());
    QRadialGradient light(QRectF(rect()).center(), radius);
    light.setColorAt(0, withOpacity(theme.surface, 0.55));
    light.setColorAt(1, theme.background);
    painter.fillRect(rect(), light);
    const QRect stage = stageRect();
    const Shadow shadow = shadowOf(stage);
    if (_shadow.stage == stage && _shadow.color == shadow.color) {
        painter.drawImage(_shadow.picture.at, _shadow.picture.image);
    } else {
        makeShadow(stage, shadow);
    }
}

Shadow TableStage::shadowOf(const QRect& stage) const {
    const qreal h = stage.height();
    return {withOpacity(VorlenTheme::of(this).shadow, 0.55), 0.06 * h, {0, 0.022 * h}, -0.012 * h};
}

void TableStage::makeShadow(const QRect& stage, const Shadow& shadow) {
    if (_makingShadow) return;
    _makingShadow = true;
    runOffThread(
        this, [stage, shadow] { return shadowPicture(stage, 0, shadow); },
        [this, stage, color = shadow.color](const ShadowPicture& picture) {
            _makingShadow = false;
            _shadow = {picture, stage, color};
            // Around the table only: the table under it stays as it is. Whatever changed
            // meanwhile, the next paint shows it or asks again.
            update(QRegion(rect()).subtracted(stageRect()));
        });
}

}  // namespace vorlen
