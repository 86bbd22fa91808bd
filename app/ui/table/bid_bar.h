#pragma once

#include <QRectF>

#include <optional>
#include <vector>

#include "app/game/views/bid_bar_view.h"
#include "app/ui/paint/piece_paint.h"

class QPainter;

namespace vorlen {

class AppLocalizations;
struct VorlenTheme;

// The bidding bar above the hand: a title, the suit contracts as square chips (wrapped, centred)
// and a row of text buttons for pass, sans, tout and Coinche. A painted piece: the table canvas
// lays it out for a width, paints it and asks it which action a tap hits.
class BidBar {
public:
    static constexpr double kMargin = 12;        // left and right, not scaled
    static constexpr double kTitlePadding = 10;  // beside the title's words, scaled

    BidBar(BidBarView view, double chipSide, Qt::LayoutDirection direction = Qt::RightToLeft);

    // Places the bar with its top-left corner at `topLeft` in a column `width` wide; the height
    // follows from the content (see rect()).
    void layout(QPointF topLeft, double width);

    const BidBarView& view() const { return _view; }
    double scale() const { return _chipSide / 46; }
    QRectF rect() const { return _rect; }
    // The title's line, across the bar; its words are centred on a plate in it.
    QRectF titleRect() const { return _title; }
    // One rectangle per option of the view, in the view's order.
    const std::vector<QRectF>& optionRects() const { return _options; }

    void paint(QPainter& p, const VorlenTheme& theme, const AppLocalizations& l10n) const;
    // The same without a picture of its own, for a host that keeps one.
    void paintNow(QPainter& p, const VorlenTheme& theme, const AppLocalizations& l10n) const;
    // The action of the enabled option under `point`; nothing over a disabled one or a gap.
    std::optional<BidAction> actionAt(QPointF point) const;

private:
    BidBarView _view;
    double _chipSide;
    Qt::LayoutDirection _direction;
    QRectF _rect;
    QRectF _title;
    std::vector<QRectF> _options;
    mutable PiecePaint::Snapshot _snapshot;
};

}  // namespace vorlen
