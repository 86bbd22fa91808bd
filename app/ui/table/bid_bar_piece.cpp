/*
 * Puts a BidBar on the table canvas. Unless the layer's keepWhileShown check returns early, sync
 * rebuilds the bar from the current inputs, and paint hands a copy of it to the canvas's layer
 * cache. hit, activate and report map the bar's option rectangles to taps and accessible buttons.
 * look builds the cache key from the theme, locale, scale and each option's label and enabled
 * flag, so the picture changes whenever one of them does. Every action ends in bid, which calls
 * the inputs' onBid only when it is set.
 */
#include "app/ui/table/bid_bar_piece.h"

#include "app/game/bid_texts.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/fixed_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {

void BidBarPiece::sync(qint64) {
    // The other methods dereference _bar without a check, so they rely on this having built a bar
    // at least once.
    if (!_layer.keepWhileShown(place().shown, _bar)) return;
    const double width = layout().size.width();
    _bar =
        std::make_unique<BidBar>(*inputs().bidBar, layout().bidChipSide, table().textDirection());
    // Laid out once to learn its height, then placed.
    _bar->layout(QPointF(0, 0), width);
    // place() needs the bar's size: with a 60-high bar it picks the top-left of a box that is
    // width by 60.
    _bar->layout(place().place(QSizeF(width, _bar->rect().height())).topLeft(), width);
}

void BidBarPiece::paint(QPainter& painter, qint64) {
    // The bar's picture lies at the whole pixel nearest its place, its content moved with it.
    const QRectF box = _bar->rect().adjusted(0, 0, 0, 2);
    // The sub-pixel offset. A left edge of 10.4 rounds to 10, giving a shift of -0.4, and the
    // lambda applies that same shift to the content.
    const QPointF shift = QPointF(qRound(box.left()), qRound(box.top())) - box.topLeft();
    table().drawLayer(
        _layer, painter, box.translated(shift), 0, look(0),
        [bar = *_bar, theme = theme(), french = l10n().isFrench(), shift](QPainter& p) {
            p.translate(shift);
            bar.paintNow(p, theme, fixedLocalizations(french));
        });
}

std::optional<QRegion> BidBarPiece::area(qint64) const {
    // The bar paints its rows and the shadow under them.
    return areaAround(_bar->rect().adjusted(0, 0, 0, 2), 1);
}

QString BidBarPiece::look(qint64) const {
    QStringList key{theme().name, l10n().localeName(), QString::number(_bar->scale())};
    for (const auto& option : _bar->view().options) {
        key << bidLabel(l10n(), option) << QString::number(option.enabled);
    }
    return key.join(u'|');
}

// Disabled options count as hits here too. activate then asks the bar, which gives no action for
// them.
std::optional<TableHit> BidBarPiece::hit(QPointF pos) const {
    const auto& rects = _bar->optionRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(pos)) return TableHit{row(), int(i)};
    }
    return std::nullopt;
}

void BidBarPiece::activate(const TableHit&, QPointF pos) {
    if (const auto action = _bar->actionAt(pos)) bid(*action);
}

void BidBarPiece::bid(BidAction action) const {
    if (inputs().onBid) inputs().onBid(action);
}

void BidBarPiece::report(std::vector<TableAccessItem>& items) {
    const auto& options = _bar->view().options;
    for (size_t i = 0; i < options.size(); ++i) {
        const BidAction action = options[i].action;
        // One button per option, enabled as the option is. Its callback captures this and bids
        // just as a tap does.
        items.push_back({bidLabel(l10n(), options[i]), QAccessible::Button, _bar->optionRects()[i],
                         options[i].enabled, [this, action] { bid(action); }, true,
                         TableAccessItem::TabGroup::play});
    }
}

}  // namespace vorlen
