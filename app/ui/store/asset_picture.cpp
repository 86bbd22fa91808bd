/*
 * Shows an asset image at a fixed height, with a width hint taken from the image's aspect ratio.
 * Both sizeHint and paintEvent hold a PictureCaches::Use from picturesOf(this) for as long as they
 * fetch the image through AssetImages::get.
 */
#include "app/ui/store/asset_picture.h"

#include <QPainter>

#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/paint/picture_caches.h"

namespace vorlen {

AssetPicture::AssetPicture(QString assetPath, int height, QWidget* parent)
    : QWidget(parent), _path(std::move(assetPath)), _height(height) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(height);
}

QSize AssetPicture::sizeHint() const {
    const PictureCaches::Use pictures(picturesOf(this));
    const QImage image = AssetImages::get(_path);
    // An unreadable image hints a square; a 300×100 image at height 40 hints 120×40.
    if (image.isNull() || image.height() == 0) return {_height, _height};
    return {int(std::lround(double(image.width()) * _height / image.height())), _height};
}

void AssetPicture::paintEvent(QPaintEvent*) {
    const PictureCaches::Use pictures(picturesOf(this));
    const QImage image = AssetImages::get(_path);
    if (image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image is fitted inside the widget's current size with its shape kept, then centred,
    // leaving any spare space empty.
    const QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF box(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                     fitted);
    painter.drawImage(box, image);
}

}  // namespace vorlen
