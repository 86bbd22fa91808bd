#include "app/ui/table/table_surface.h"

#include <QPainter>
#include <QPointer>

#include "app/core/off_thread.h"
#include "app/ui/paint/asset_images.h"

namespace vorlen {

TableSurface::TableSurface(const TableConfig& config, ImageLoader loader, QObject* parent)
    : QObject(parent),
      _config(config),
      _loader(loader ? std::move(loader) : ImageLoader(&AssetImages::fetch)) {
    ensureFeltImage();
}

void TableSurface::setConfig(const TableConfig& config) {
    if (config == _config) return;
    const bool newPath = config.feltImage != _config.feltImage;
    _config = config;
    if (newPath) ensureFeltImage();
    Q_EMIT changed();
}

void TableSurface::ensureFeltImage() {
    const std::optional<QString> path = _config.feltImage;
    if (_askedOnce && path == _imagePath) return;
    _askedOnce = true;
    _imagePath = path;
    if (!path) {
        _image = QImage();
        Q_EMIT changed();
        return;
    }
    _loader(*path, this, [this, wanted = *path](QImage image) {
        // Only the latest request counts, and a failure leaves the felt as it was.
        if (image.isNull() || _imagePath != wanted) return;
        _image = image;
        Q_EMIT changed();
    });
}

void TableSurface::paint(QPainter& painter, QSizeF size, Detail detail) {
    if (_painter.shouldRepaint(_config, _image)) {
        _painter.setConfig(_config);
        _painter.setImage(_image);
    }
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (detail == Detail::quick && !_painter.hasWholeLayers(size, ratio)) {
        if (_early) {
            // Waits for what is left of it, rather than making it all again.
            Early early = std::move(*_early);
            _early.reset();
            if (early.size == size && early.ratio == ratio) {
                (void)_painter.adopt(early.made.get(), size, ratio);
            } else {
                // Made for another size (the window was resized as it mapped): it ends on a
                // worker, rather than holding up this paint.
                workPool().start([stale = std::make_shared<decltype(early.made)>(
                                      std::move(early.made))] { stale->wait(); });
            }
        }
        _painter.paint(painter, size, Detail::quick);
        buildWholeLayers(size, ratio);
        return;
    }
    _painter.paint(painter, size);
}

void TableSurface::prepare(QSizeF size, double ratio) {
    if (size.isEmpty() || _painter.hasWholeLayers(size, ratio)) return;
    if (_painter.shouldRepaint(_config, _image)) {
        _painter.setConfig(_config);
        _painter.setImage(_image);
    }
    _early =
        Early{size, ratio,
              std::async(std::launch::async, _painter.layersMaker(size, ratio, Detail::quick))};
}

void TableSurface::buildWholeLayers(QSizeF size, double ratio) {
    _wantedSize = size;
    _wantedRatio = ratio;
    // One build at a time; the one running asks for the latest wish when it ends.
    if (_building) return;
    _building = true;
    runOffThread(this, _painter.layersMaker(size, ratio),
                 [this](const std::shared_ptr<PremiumTablePainter::Prepared>& prepared) {
                     wholeLayersBuilt(prepared);
                 });
}

void TableSurface::wholeLayersBuilt(
    const std::shared_ptr<PremiumTablePainter::Prepared>& prepared) {
    _building = false;
    if (_painter.shouldRepaint(_config, _image)) {
        _painter.setConfig(_config);
        _painter.setImage(_image);
    }
    if (_painter.adopt(prepared, _wantedSize, _wantedRatio)) {
        Q_EMIT changed();
    } else {
        // The table changed size or look while it was made.
        buildWholeLayers(_wantedSize, _wantedRatio);
    }
}

TableSurfaceWidget::TableSurfaceWidget(const TableConfig& config, QWidget* parent)
    : QWidget(parent), _surface(config) {
    connect(&_surface, &TableSurface::changed, this, qOverload<>(&QWidget::update));
}

void TableSurfaceWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    _surface.paint(painter, size());
}

}  // namespace vorlen
