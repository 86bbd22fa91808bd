#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>

namespace vorlen {

// A piece that looks the same from frame to frame, kept as one bitmap: it is painted again only
// when its key (everything its look depends on) or its place changes.
class LayerCache {
public:
    // Paints `paint` (in the painter's coordinates, reaching at most `margin` beyond `bounds`)
    // through the bitmap.
    template <typename Paint>
    void draw(QPainter& painter, const QRectF& bounds, double margin, const QString& key,
              Paint&& paint) {
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QRectF area = bounds.adjusted(-margin, -margin, margin, margin);
        // Whole device pixels keep the blit sharp; the fraction moves the content instead.
        const QPointF origin(std::floor(area.left()), std::floor(area.top()));
        const QSizeF size(std::ceil(area.right()) - origin.x(),
                          std::ceil(area.bottom()) - origin.y());
        if (_image.isNull() || key != _key || origin != _origin || ratio != _ratio) {
            _key = key;
            _origin = origin;
            _ratio = ratio;
            _image = QImage((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            _image.setDevicePixelRatio(ratio);
            _image.fill(Qt::transparent);
            QPainter p(&_image);
            p.translate(-origin);
            paint(p);
        }
        painter.drawImage(origin, _image);
    }

private:
    QString _key;
    QPointF _origin;
    double _ratio = 0;
    QImage _image;
};

}  // namespace vorlen
