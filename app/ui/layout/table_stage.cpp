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

constexpr int kBands = 2;

QRect stageRectIn(QSize window) {
    if (!AppStage::framed(window)) return QRect(QPoint(0, 0), window);
    const QSizeF stage = AppStage::of(window);
    const QSize whole(qRound(stage.width()), qRound(stage.height()));
    return {(window.width() - whole.width()) / 2, (window.height() - whole.height()) / 2,
            whole.width(), whole.height()};
}

// The lit background and the stage's shadow of a window of `size`.
void paintBackdrop(QPainter& painter, QSize size, const VorlenTheme& theme) {
    const QRectF all(QPointF(0, 0), QSizeF(size));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(all, theme.background);
    // Radius 0.9 of the window, measured on its shorter side.
    const qreal radius = 0.9 * qMin(all.width(), all.height());
    QRadialGradient light(all.center(), radius);
    light.setColorAt(0, withOpacity(theme.surface, 0.55));
    light.setColorAt(1, theme.background);
    painter.fillRect(all, light);
    const QRectF stage = stageRectIn(size);
    const qreal h = stage.height();
    paintShadow(painter, stage, 0,
                {withOpacity(theme.shadow, 0.55), 0.06 * h, {0, 0.022 * h}, -0.012 * h});
}

}  // namespace

TableStage::TableStage(QWidget* child, QWidget* parent)
    : QWidget(parent), _frame(new QWidget(this)), _child(child) {
    Stage::mark(_frame);
    auto* layout = new QVBoxLayout(_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_child);
}

// Bands still being made end first: they paint into the image this stage holds.
TableStage::~TableStage() = default;

QRect TableStage::stageRect() const {
    return stageRectIn(size());
}

void TableStage::resizeEvent(QResizeEvent* event) {
    _frame->setGeometry(stageRect());
    if (!isVisible() && AppStage::framed(size())) prepareFirstPaint();
    QWidget::resizeEvent(event);
}

void TableStage::prepareFirstPaint() {
    _early.reset();
    const VorlenTheme& theme = VorlenTheme::of(this);
    const double ratio = devicePixelRatioF();
    Early early{size(), ratio, theme.name, QImage(), {}};
    // Opaque, in the backing store's format, so drawing it is a copy.
    early.image = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    const QImage& image = early.image;
    uchar* const bits = early.image.bits();
    // Each band paints whole rows of the whole window, clipped to its own: the same pixels as
    // one paint of it all.
    for (int k = 0; k < kBands; ++k) {
        const int top = image.height() * k / kBands;
        const QRect band(0, top, image.width(), image.height() * (k + 1) / kBands - top);
        early.bands.push_back(
            std::async(std::launch::async, [bits, size = image.size(), line = image.bytesPerLine(),
                                            logical = size(), ratio, band, theme] {
                QImage view(bits, size.width(), size.height(), line, QImage::Format_RGB32);
                QPainter painter(&view);
                painter.setClipRect(band);
                painter.scale(ratio, ratio);
                paintBackdrop(painter, logical, theme);
            }));
    }
    _early = std::move(early);
}

bool TableStage::takeEarly() {
    if (!_early) return false;
    for (auto& band : _early->bands) band.wait();
    return _early->size == size() && _early->ratio == devicePixelRatioF() &&
           _early->theme == VorlenTheme::of(this).name;
}

void TableStage::paintEvent(QPaintEvent* event) {
    // The table covers its stage: repaints of the table alone need no background.
    if (!AppStage::framed(size()) || stageRect().contains(event->rect())) return;
    QPainter painter(this);
    if (takeEarly()) {
        const double ratio = devicePixelRatioF();
        for (const QRect& r : event->region().subtracted(stageRect())) {
            painter.drawImage(r, _early->image,
                              QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
        }
    } else {
        paintBackdrop(painter, size(), VorlenTheme::of(this));
    }
    _early.reset();
}

}  // namespace vorlen
