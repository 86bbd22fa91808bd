/*
 * Holds the table's score plaque as an optional MatchPlaque, which make builds from the view, the
 * bidder's name and the table's trim colour. The plaque is painted through a layer cache keyed by
 * the plaque's key and the theme name. On screen, the first build waits for a queued call that
 * rebuilds the table; off screen, beforePaint builds it at once.
 */
#include "app/ui/table/plaque_piece.h"

#include "app/theme/vorlen_theme.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {

void PlaquePiece::sync(qint64) {
    // Once a plaque exists, each sync rebuilds it from the current view.
    if (_plaque) make();
    // While the cards are dealt, the plaque with a contract is painted aside once, so that the
    // rebuild that ends the deal finds its fonts loaded.
    if (view().phase != GamePhase::dealing) return;
    table().queueAhead([this](const QPainter& painter) {
        TableView inPlay = view();
        inPlay.phase = GamePhase::playing;
        // A view with no contract yet gets a sans contract, so the plaque painted aside is one
        // with a contract.
        if (!inPlay.bid) inPlay.bid = Bid::sans();
        const MatchPlaque plaque(inPlay, table().seatPlayer(1).displayName, QColor(Qt::white),
                                 l10n());
        const QRectF aside(QPointF(), plaque.size());
        LayerCache::paintAside(painter, aside,
                               [&](QPainter& p) { plaque.paint(p, aside, theme()); });
    });
}

void PlaquePiece::make() {
    std::optional<QString> holder;
    if (view().bidderSeat) holder = table().seatPlayer(*view().bidderSeat).displayName;
    const TableConfig& config = inputs().vip ? TableConfig::vip() : TableConfig::normal();
    _plaque.emplace(view(), holder, config.trimColor, l10n());
}

void PlaquePiece::beforePaint(bool onScreen) {
    if (_plaque) return;
    if (!onScreen) {
        make();
        return;
    }
    QMetaObject::invokeMethod(
        &table(),
        [this] {
            // Checked again inside the queued call, because an off-screen beforePaint may have
            // built the plaque meanwhile.
            if (!_plaque) table().rebuildWith([this] { make(); });
        },
        Qt::QueuedConnection);
}

void PlaquePiece::paint(QPainter& painter, qint64) {
    const QRectF at = box();
    table().drawLayer(
        _layer, painter, at, 24, look(0),
        [plaque = *_plaque, at, theme = theme()](QPainter& p) { plaque.paint(p, at, theme); });
}

std::optional<QRegion> PlaquePiece::area(qint64) const {
    return areaAround(box(), 24);
}

// Dereferences _plaque, so the plaque must have been built first.
QString PlaquePiece::look(qint64) const {
    return _plaque->key() + theme().name;
}

}  // namespace vorlen
