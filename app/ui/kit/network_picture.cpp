/*
 * Implements the loading and showing of one network picture. RemotePicture asks a NetworkImages
 * loader for the picture at a given box size, and tags each request with a generation number so
 * that only the newest answer is kept; it records when the picture arrived so that opacity() can
 * fade it in. NetworkPictureView holds one RemotePicture and first asks for its picture after its
 * first paint, sized to the view in device pixels. Until the picture arrives it paints a
 * placeholder, then the picture cropped to fill the box.
 */
#include "app/ui/kit/network_picture.h"

#include <QPainter>

#include <algorithm>

#include "app/ui/kit/network_images.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

bool RemotePicture::setUrl(const QUrl& url, QObject* context, std::function<void()> onChange,
                           NetworkImages* images, QSize box) {
    // The same address already shown, or still empty, needs nothing. The same address still
    // pending goes on and asks again, and the earlier answer is then ignored.
    if (url == _url && (!_image.isNull() || url.isEmpty())) return true;
    if (!url.isEmpty() && !images) images = NetworkImages::of(qobject_cast<QWidget*>(context));
    _image = QImage();
    // The new generation makes any answer still pending drop its picture. _url stays empty when
    // there is no loader, so the view sees it differ from what it wants and tries again.
    ++*_generation;
    _url = QUrl();
    if (url.isEmpty()) return true;
    if (!images) return false;
    _url = url;
    // Held weakly: once this object is destroyed, lock() fails and the callback never touches it.
    const std::weak_ptr<int> generation = _generation;
    const int mine = *_generation;
    images->fetch(
        url, context,
        [this, generation, mine, onChange](QImage image) {
            // The owner may have moved on to another address (or died) while this one loaded.
            const auto alive = generation.lock();
            // A null image leaves the old state, so the placeholder stays.
            if (!alive || *alive != mine || image.isNull()) return;
            _image = std::move(image);
            _arrivedMs = Scheduler::instance().nowMs();
            if (onChange) onChange();
        },
        box);
    return true;
}

void RemotePicture::repaintWhileFading(QWidget* widget) {
    _fadeTicks = Scheduler::instance().every(16, [this, widget] {
        widget->update();
        if (!fading(Scheduler::instance().nowMs())) _fadeTicks.cancel();
    });
    widget->update();
}

double RemotePicture::opacity(qint64 nowMs) const {
    if (_image.isNull()) return 0;
    // With kFadeMs 180, 90 ms after arrival gives 0.5, and 180 ms or more gives 1.
    return std::clamp(static_cast<double>(nowMs - _arrivedMs) / kFadeMs, 0.0, 1.0);
}

void loadAfterPaint(QWidget* widget, bool& posted, std::function<void()> load) {
    if (posted) return;
    posted = true;
    // Queued to the widget, so it runs from the event loop once the current paint has returned.
    // posted is cleared first, so a later paint may post again.
    QMetaObject::invokeMethod(
        widget,
        [&posted, load = std::move(load)] {
            posted = false;
            load();
        },
        Qt::QueuedConnection);
}

NetworkPictureView::NetworkPictureView(QWidget* parent) : QWidget(parent) {}

void NetworkPictureView::setUrl(const QUrl& url) {
    _wanted = url;
    // A view painted before asks at once; any other at its first paint.
    if (_painted) load();
    update();
}

void NetworkPictureView::setRadius(qreal radius) {
    _radius = radius;
    update();
}

void NetworkPictureView::setPlaceholder(std::optional<Icon> icon) {
    _placeholder = icon;
    update();
}

void NetworkPictureView::loadNow() {
    // The box is derived from the view's size, so an empty view would ask for a useless size.
    if (_wanted != _picture.url() && !size().isEmpty()) load();
}

void NetworkPictureView::load() {
    // A 100x60 view at ratio 2 asks for 200x120.
    const QSize box = (QSizeF(size()) * devicePixelRatioF()).toSize();
    _picture.setUrl(
        _wanted, this, [this] { _picture.repaintWhileFading(this); }, nullptr, box);
}

void NetworkPictureView::paintEvent(QPaintEvent*) {
    _painted = true;
    if (_wanted != _picture.url()) loadAfterPaint(this, _loadPosted, [this] { load(); });
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    const QPainterPath path = roundedRect(box, _radius);
    painter.fillPath(path, theme.surfaceHigh);
    const qreal shown = _picture.opacity(Scheduler::instance().nowMs());
    // The glyph, 40% of the shorter side, fades out as the picture fades in.
    if (shown < 1 && _placeholder) {
        const qreal side = qMin(box.width(), box.height()) * 0.4;
        Icons::paint(painter, *_placeholder,
                     QRectF(box.center() - QPointF(side, side) / 2, QSizeF(side, side)),
                     withOpacity(theme.textMuted, 1 - shown));
    }
    if (shown <= 0) return;
    // Cropped to fill the box, centred.
    const QImage& image = _picture.image();
    // A 400x200 image in a 100x100 box scales to 200x100, which gives the source (100, 0, 200,
    // 200): the middle square of the image.
    const QSizeF scaled = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF source((scaled.width() - box.width()) / 2 * image.width() / scaled.width(),
                        (scaled.height() - box.height()) / 2 * image.height() / scaled.height(),
                        box.width() * image.width() / scaled.width(),
                        box.height() * image.height() / scaled.height());
    painter.setClipPath(path);
    painter.setOpacity(shown);
    painter.drawImage(box, image, source);
}

}  // namespace vorlen
