#include "app/ui/table/felt_piece.h"

#include <QRadialGradient>
#include <QSignalBlocker>

#include "app/core/scheduler.h"
#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/table/premium_table_painter.h"
#include "app/ui/table/table_canvas.h"
#include "app/ui/vip/vip_room.h"

namespace vorlen {

double FeltPiece::emblemOpacity() const {
    return _emblem ? _emblem->value(Scheduler::instance().nowMs()) : 1.0;
}

void FeltPiece::sync(qint64 now) {
    if (!_surface || _surfaceVip != inputs().vip) {
        _surfaceVip = inputs().vip;
        _surface = std::make_unique<TableSurface>(inputs().vip ? TableConfig::vip()
                                                               : TableConfig::normal());
        QObject::connect(_surface.get(), &TableSurface::changed, &table(),
                         [canvas = &table()] { canvas->requestFrames(); });
    }
    const double emblemTarget = view().phase == GamePhase::playing ? 0.34 : 1.0;
    if (!_emblem) _emblem.emplace(1.0);
    _emblem->retarget(emblemTarget, now, kEmblemMs, &Ease::out);
}

void FeltPiece::paint(QPainter& painter, qint64 now) {
    paintBackdrop(painter);
    const TableConfig& base = inputs().vip ? TableConfig::vip() : TableConfig::normal();
    const double emblem = _emblem ? _emblem->value(now) : 1.0;
    if (_surface->config().emblemOpacity != emblem) {
        // The table's own frames move the emblem: the surface asking for another repaint from
        // inside this one would paint again at once, as fast as it can.
        const QSignalBlocker quiet(_surface.get());
        _surface->setConfig(base.withEmblemOpacity(emblem));
    }
    const QRectF box = place().rect;
    painter.save();
    painter.translate(box.topLeft());
    _surface->paint(painter, box.size(), table().feltDetail());
    painter.restore();
}

// The felt and the page around it change with the size, the look, the palette and the language:
// the whole table is painted again. The emblem fading in or out is a motion of its own: the
// frames repaint its area alone, and a rebuild meanwhile leaves the rest of the felt as it is.
std::optional<QRegion> FeltPiece::area(qint64) const {
    return QRegion(table().rect());
}

QString FeltPiece::look(qint64) const {
    const QRectF box = place().rect;
    return QStringList{
        theme().name, QString::number(inputs().vip), l10n().localeName(),
        QStringLiteral("%1,%2,%3,%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())}
        .join(u'|');
}

bool FeltPiece::moving(qint64 now) const {
    return _emblem && _emblem->moving(now);
}

QRegion FeltPiece::motionArea(qint64) const {
    if (!_surface) return {};
    const QRectF felt = place().rect;
    return areaAround(_surface->emblemArea(felt.size()).translated(felt.topLeft()), 2);
}

void FeltPiece::prepareShow() {
    // The quick felt of the first frame is made while the window system maps the window.
    if (_surface) _surface->prepare(place().rect.size(), table().devicePixelRatioF());
}

void FeltPiece::paintBackdrop(QPainter& painter) {
    // The page behind the table changes only with the size, the look and the palette: it is
    // painted once into bitmaps and blitted on every frame. The table covers the page but for
    // its corners (and the room's margin around a VIP table), so only the page around the
    // table's opaque core is kept: a whole-window bitmap would be most of it hidden.
    const QSizeF size = layout().size;
    const QRectF all(QPointF(0, 0), size);
    const auto& palette = theme();
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (size * ratio).toSize();
    const QRectF felt = place().rect;
    const double radius = layout().geometry.radius;
    const BackdropKey key{pixels,      inputs().vip, &palette, (felt.topLeft() * ratio).toPoint(),
                          felt.size(), radius};
    if (_backdrop.empty() || !(key == _backdropKey)) {
        _backdropKey = key;
        _backdrop.clear();
        // A pixel along the table's edges is painted anyway, wherever the table's blit rounds to.
        QRegion hidden;
        for (const QRect& core : PremiumTablePainter::opaqueCore(felt.size(), ratio, radius)) {
            hidden += core.adjusted(1, 1, -1, -1).translated(key.feltAt);
        }
        for (const QRect& shown : QRegion(QRect(QPoint(0, 0), pixels)) - hidden) {
            QImage tile(shown.size(), QImage::Format_ARGB32_Premultiplied);
            tile.setDevicePixelRatio(ratio);
            QPainter p(&tile);
            p.translate(-QPointF(shown.topLeft()) / ratio);
            if (inputs().vip) {
                VipRoom::image(0.58).paint(p, all);
            } else {
                QRadialGradient gradient(all.center(), 0.9 * std::min(all.width(), all.height()));
                gradient.setColorAt(0, palette.felt);
                gradient.setColorAt(1, palette.feltEdge);
                p.fillRect(all, gradient);
            }
            p.end();
            _backdrop.push_back({shown, std::move(tile)});
        }
    }
    for (const auto& [shown, tile] : _backdrop) {
        painter.drawImage(QRectF(QPointF(shown.topLeft()) / ratio, QSizeF(shown.size()) / ratio),
                          tile, QRectF(tile.rect()));
    }
}

}  // namespace vorlen
