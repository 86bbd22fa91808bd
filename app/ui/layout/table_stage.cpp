#include "app/ui/layout/table_stage.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/stage.h"
#include "app/ui/layout/app_layout.h"

namespace vorlen {

namespace {

QRect stageRectIn(QSize window) {
    if (!AppStage::framed(window)) return QRect(QPoint(0, 0), window);
    const QSizeF stage = AppStage::of(window);
    const QSize whole(qRound(stage.width()), qRound(stage.height()));
    return {(window.width() - whole.width()) / 2, (window.height() - whole.height()) / 2,
            whole.width(), whole.height()};
}

// What the table leaves of a window of `size`: the stage's lit background shows there alone.
QRegion uncovered(QSize size) {
    return QRegion(QRect(QPoint(0, 0), size)).subtracted(stageRectIn(size));
}

}  // namespace

TableStage::TableStage(QWidget* child, QWidget* parent)
    : QWidget(parent), _frame(new QWidget(this)), _child(child) {
    Stage::mark(_frame);
    auto* layout = new QVBoxLayout(_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_child);
}

// The parts still being made end here: their threads hold nothing of this stage.
TableStage::~TableStage() = default;

QRect TableStage::stageRect() const {
    return stageRectIn(size());
}

void TableStage::resizeEvent(QResizeEvent* event) {
    _frame->setGeometry(stageRect());
    // A stage on screen paints its backdrop when asked, as a window being resized asks for many
    // sizes.
    if (!isVisible() && AppStage::framed(size())) {
        _making.reset();
        Making making{wantedBackdrop(), {}};
        for (const QRect& part : uncovered(size())) {
            making.backdrop.parts.emplace_back(part, QImage());
            making.parts.push_back(
                std::async(std::launch::async, &paintPart, making.backdrop, part));
        }
        _making = std::move(making);
    }
    QWidget::resizeEvent(event);
}

bool TableStage::Backdrop::fits(const Backdrop& other) const {
    return size == other.size && ratio == other.ratio && background == other.background &&
           surface == other.surface && shadow == other.shadow;
}

TableStage::Backdrop TableStage::wantedBackdrop() const {
    const VorlenTheme& theme = VorlenTheme::of(this);
    return {size(), devicePixelRatioF(), theme.background, theme.surface, theme.shadow, {}};
}

QImage TableStage::paintPart(const Backdrop& backdrop, const QRect& part) {
    // Opaque, in the backing store's format, so drawing it is a copy.
    QImage image((QSizeF(part.size()) * backdrop.ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(backdrop.ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-part.topLeft());
    const QRectF rect(QPointF(0, 0), QSizeF(backdrop.size));
    painter.fillRect(rect, backdrop.background);
    // Radius 0.9 of the window, measured on its shorter side.
    const qreal radius = 0.9 * qMin(rect.width(), rect.height());
    QRadialGradient light(rect.center(), radius);
    light.setColorAt(0, withOpacity(backdrop.surface, 0.55));
    light.setColorAt(1, backdrop.background);
    painter.fillRect(rect, light);
    const QRectF stage = stageRectIn(backdrop.size);
    const qreal h = stage.height();
    paintShadow(painter, stage, 0,
                {withOpacity(backdrop.shadow, 0.55), 0.06 * h, {0, 0.022 * h}, -0.012 * h});
    return image;
}

const TableStage::Backdrop& TableStage::backdrop() {
    if (_making) {
        Making making = std::move(*_making);
        _making.reset();
        for (size_t i = 0; i < making.parts.size(); ++i) {
            making.backdrop.parts[i].second = making.parts[i].get();
        }
        _backdrop = std::move(making.backdrop);
    }
    if (const Backdrop wanted = wantedBackdrop(); !wanted.fits(_backdrop)) {
        _backdrop = wanted;
        for (const QRect& part : uncovered(size())) {
            _backdrop.parts.emplace_back(part, paintPart(wanted, part));
        }
    }
    return _backdrop;
}

void TableStage::paintEvent(QPaintEvent* event) {
    // The table covers its stage: repaints of the table alone need no background.
    if (!AppStage::framed(size()) || stageRect().contains(event->rect())) return;
    QPainter painter(this);
    for (const auto& [part, image] : backdrop().parts) {
        for (const QRect& r : event->region().intersected(part)) {
            const QRectF source(QPointF(r.topLeft() - part.topLeft()) * image.devicePixelRatio(),
                                QSizeF(r.size()) * image.devicePixelRatio());
            painter.drawImage(r, image, source);
        }
    }
}

}  // namespace vorlen
