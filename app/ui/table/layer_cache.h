#pragma once

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

class QThreadPool;

namespace vorlen {

// A piece that looks the same from frame to frame, kept as one bitmap: it is painted again only
// when its key (everything its look depends on) or its place changes.
class LayerCache {
public:
    // Who hears that a bitmap made off the UI thread is kept: `ready` runs on the UI thread
    // while `context` lives. The cache must live as long as `context`.
    struct Later {
        QObject* context = nullptr;
        std::function<void()> ready;
    };
    using Paint = std::function<void(QPainter&)>;

    // Paints `paint` (in the painter's coordinates, reaching at most `margin` beyond `bounds`)
    // through the bitmap.
    template <typename PaintFn>
    void draw(QPainter& painter, const QRectF& bounds, double margin, const QString& key,
              PaintFn&& paint) {
        prepare(painter, bounds, margin, key, paint);
        drawKept(painter, bounds, margin);
    }
    // Makes the bitmap `draw` would blit, if it is not kept yet.
    template <typename PaintFn>
    void prepare(const QPainter& painter, const QRectF& bounds, double margin, const QString& key,
                 PaintFn&& paint) {
        const Place place = placeOf(painter, bounds, margin);
        if (!holds(key, place)) keep(key, place, renderInCanvas(place, paint), ++_turns);
    }

    // Paints once through a bitmap of its own, then drops it: what the painting loads the first
    // time (a font, a soft shadow) is loaded for the frame that needs it.
    static void paintAside(const QPainter& painter, const QRectF& bounds, const Paint& paint) {
        LayerCache aside;
        aside.prepare(painter, bounds, 0, QString(), paint);
    }

    // Whether the bitmap for `key` at this place is kept. If not, `paint` makes it on the text
    // thread, or on `pool` when it paints no text (once for a key and place), and `later.ready`
    // follows once it is done; `paint` must own what it draws from.
    bool madeLater(const QPainter& painter, const QRectF& bounds, double margin, const QString& key,
                   Paint paint, const Later& later, QThreadPool* pool = nullptr);
    // Whether the bitmap for `key` at this place is kept.
    bool keeps(const QPainter& painter, const QRectF& bounds, double margin,
               const QString& key) const {
        return holds(key, placeOf(painter, bounds, margin));
    }
    // Whether no bitmap was kept yet.
    bool empty() const { return _image.isNull(); }
    // Lets the bitmap go; one being made off the thread is kept once done all the same.
    void release() {
        _image = QImage();
        _canvas = QImage();
        _key.clear();
    }
    // Keeps the bitmap of a piece's `object` only while the piece shows: both go when it
    // hides, and a bitmap made for an earlier showing (it may land after the object went) goes
    // when the piece shows again. Returns whether the piece shows.
    template <typename Object>
    bool keepWhileShown(bool shown, std::unique_ptr<Object>& object) {
        if (!shown) object.reset();
        if (!object) release();
        return shown;
    }
    // How many bitmaps were asked for.
    quint64 made() const { return _turns; }
    // Draws the bitmap kept last, whatever its key, if it lies at this place; returns whether.
    bool drawKept(QPainter& painter, const QRectF& bounds, double margin) const {
        const Place place = placeOf(painter, bounds, margin);
        if (_image.isNull() || !(place == _place)) return false;
        painter.drawImage(place.origin, _image);
        return true;
    }

private:
    // Where the bitmap lies: whole device pixels keep the blit sharp, the fraction moves the
    // content instead.
    struct Place {
        QPointF origin;
        QSizeF size;
        double ratio = 1;
        friend bool operator==(const Place&, const Place&) = default;
    };
    static Place placeOf(const QPainter& painter, const QRectF& bounds, double margin) {
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QRectF area = bounds.adjusted(-margin, -margin, margin, margin);
        const QPointF origin(std::floor(area.left()), std::floor(area.top()));
        return {origin,
                QSizeF(std::ceil(area.right()) - origin.x(), std::ceil(area.bottom()) - origin.y()),
                ratio};
    }
    template <typename PaintFn>
    static QImage render(const Place& place, PaintFn&& paint) {
        QImage image(pixelsOf(place), QImage::Format_ARGB32_Premultiplied);
        paintInto(image, place, paint);
        return image;
    }
    // The same into the canvas the cache keeps. A layer is painted again often (a seat's ring
    // coming to rest, the hand after each card): a new bitmap each time faults in every page of
    // it, which in the running program took as long as the painting.
    template <typename PaintFn>
    QImage renderInCanvas(const Place& place, PaintFn&& paint) {
        const QSize pixels = pixelsOf(place);
        if (_canvas.width() < pixels.width() || _canvas.height() < pixels.height()) {
            // Grown to the largest size asked so far: the hand's with one card fewer fits.
            _canvas = QImage(std::max(pixels.width(), _canvas.width()),
                             std::max(pixels.height(), _canvas.height()),
                             QImage::Format_ARGB32_Premultiplied);
        }
        // A view of the canvas: it lives as long as the canvas, which only this cache and its
        // copies hold.
        QImage image(_canvas.bits(), pixels.width(), pixels.height(), _canvas.bytesPerLine(),
                     QImage::Format_ARGB32_Premultiplied);
        paintInto(image, place, paint);
        return image;
    }
    static QSize pixelsOf(const Place& place) { return (place.size * place.ratio).toSize(); }
    template <typename PaintFn>
    static void paintInto(QImage& image, const Place& place, PaintFn&& paint) {
        image.setDevicePixelRatio(place.ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.translate(-place.origin);
        paint(p);
    }
    bool holds(const QString& key, const Place& place) const {
        return !_image.isNull() && key == _key && place == _place;
    }
    void keep(const QString& key, const Place& place, const QImage& image, quint64 turn) {
        // One bitmap per layer: a canvas the kept one does not show is let go.
        if (image.constBits() != _canvas.constBits()) _canvas = QImage();
        _key = key;
        _place = place;
        _image = image;
        _keptTurn = turn;
    }

    // Keeps a bitmap made off the UI thread as the canvas too: the pages it faulted in there
    // serve the layer's next paintings on the UI thread.
    void adopt(const QString& key, const Place& place, const QImage& image, quint64 turn) {
        _canvas = image;
        keep(key, place,
             QImage(_canvas.constBits(), image.width(), image.height(), image.bytesPerLine(),
                    image.format()),
             turn);
        _image.setDevicePixelRatio(image.devicePixelRatio());
    }

    QString _key;
    Place _place{{}, {}, 0};
    QImage _image;
    QImage _canvas;  // what _image shows, when painted on the UI thread
    // The bitmap being made on the text thread, by key and place.
    QString _makingKey;
    Place _makingPlace{{}, {}, 0};
    // Bitmaps are kept and asked for in turns: one made off the thread is kept unless a later
    // one is kept already.
    quint64 _turns = 0;
    quint64 _keptTurn = 0;
};

}  // namespace vorlen
