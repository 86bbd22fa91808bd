/*
 * Paints the VIP room backdrop. The room picture is scaled to cover the target in device pixels,
 * centre-cropped, darkened with a black fill and kept in the rooms picture cache by size and
 * opacity. BackdropWidget lays a child over that backdrop at a fixed darkness of 0.45.
 */
#include "app/ui/vip/vip_room.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/paint/picture_caches.h"

namespace vorlen {

namespace {

// The room picture cover-cropped to `device` pixels and darkened, made once per size and veil.
QImage darkenedRoom(QSize device, double opacity) {
    const QString key =
        QStringLiteral("%1x%2@%3").arg(device.width()).arg(device.height()).arg(opacity);
    return PictureCaches::cached(&PictureCaches::rooms, key, [&] {
        // The room at full size is 10 MB: only its scaled copy stays.
        const QImage room = AssetImages::read(VipRoom::kRoomAsset);
        QImage out(device, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::black);
        // A missing or unreadable picture gives plain black.
        if (room.isNull()) return out;
        // Cover scale: the larger of the two ratios, so both sides are filled. For a 4000×3000
        // room into 1920×1080, s = max(0.48, 0.36) = 0.48, and the source is 4000×2250, starting
        // 375 rows down.
        const double s = std::max(static_cast<double>(device.width()) / room.width(),
                                  static_cast<double>(device.height()) / room.height());
        const QSizeF part(device.width() / s, device.height() / s);
        const QRectF source(
            QPointF((room.width() - part.width()) / 2, (room.height() - part.height()) / 2), part);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(device)), room, source);
        // A black fill at alpha opacity, drawn over the picture, scales each channel by 1 -
        // opacity.
        p.fillRect(out.rect(), QColor(0, 0, 0, qRound(opacity * 255)));
        return out;
    });
}

class BackdropWidget : public QWidget {
public:
    explicit BackdropWidget(QWidget* child) {
        // The layout reparents the child to this widget, and the zero margins make it fill the
        // backdrop.
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        VipRoom::image(0.45).paint(painter, rect());
    }
};

}  // namespace

double VipBackdrop::opacity() const {
    // Out-of-range darkness is clamped: for example, 1.3 paints solid black and -0.2 leaves the
    // picture unveiled.
    return std::clamp(darkness, 0.0, 1.0);
}

void VipBackdrop::paint(QPainter& painter, const QRectF& box) const {
    if (box.isEmpty()) return;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rounded up so the bitmap covers the box at fractional ratios: 101 × 1.5 = 151.5 becomes 152.
    const QSize device(qCeil(box.width() * ratio), qCeil(box.height() * ratio));
    // A backdrop on a window's widget draws through that window's pictures.
    const PictureCaches::Use pictures(windowPicturesOf(painter));
    // The device-sized image is drawn into the logical box, so it maps back one to one at the
    // painter's ratio.
    painter.drawImage(box, darkenedRoom(device, opacity()));
}

QWidget* VipRoom::behind(QWidget* child) {
    return new BackdropWidget(child);
}

double VipRoom::inset(double side) {
    // Example: side 400 gives 18; side 100 gives 4.5, raised to 10; side 1000 gives 45, capped at
    // 28.
    return std::clamp(side * 0.045, 10.0, 28.0);
}

}  // namespace vorlen
