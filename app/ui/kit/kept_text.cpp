#include "app/ui/kit/kept_text.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/paint/piece_paint.h"

namespace vorlen {
namespace {

// A text bigger than this (in device pixels) is painted as it is, not kept as a picture.
constexpr qreal kMostKeptTextPixels = 512 * 1024;

}  // namespace

void paintKeptText(const QWidget& widget, QPainter& painter, const QRect& box, const QString& key,
                   const std::function<void(QPainter&)>& paint) {
    const qreal ratio = widget.devicePixelRatioF();
    if (qreal(box.width()) * box.height() * ratio * ratio > kMostKeptTextPixels) {
        paint(painter);
        return;
    }
    const PictureCaches::Use pictures(picturesOf(&widget));
    PiecePaint::drawCachedText(painter, box, key, paint);
}

QString keptTextKey(const QString& text, const QFont& font, const QColor& ink, int more) {
    return text + u'|' + font.key() + u'|' + QString::number(ink.rgba(), 16) + u'|' +
           QString::number(more);
}

}  // namespace vorlen
