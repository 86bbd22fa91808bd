/*
 * Lays out and paints the bidding bar: a title over suit chips and text buttons, and it maps taps
 * to bid actions. layout must run first, because it fills _options with one rectangle per option
 * in the view's order and _rect with the whole bar. paint and actionAt read those rectangles.
 * paint draws through a snapshot keyed by theme name and locale, and paintNow does the actual
 * drawing. actionAt hit-tests the same rounded shapes that are drawn, so a tap in a corner outside
 * a chip finds nothing.
 */
#include "app/ui/table/bid_bar.h"

#include <QPainter>

#include <algorithm>

#include "app/game/bid_texts.h"
#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/paint/piece_paint.h"
#include "app/ui/table/bid_chips.h"

namespace vorlen {

namespace {

QFont titleFont(double scale) {
    return Fonts::sans(12 * scale, 700);
}

QString titleText(const AppLocalizations& l10n) {
    return tr2(l10n, u"Votre contrat", u"ضمانتك");
}

// Disabled comes first, so a disabled akwins or pass option still paints in the disabled tone.
BidPillTone toneOf(const BidOption& option) {
    if (!option.enabled) return BidPillTone::disabled;
    if (option.isAkwins()) return BidPillTone::akwins;
    if (option.isPass()) return BidPillTone::pass;
    return BidPillTone::high;
}

// Chips take their radius from their width and pills from their height, matching how each is
// painted.
QPainterPath hitShape(const BidOption& option, const QRectF& box) {
    return roundedRect(box, option.suit() ? SuitBidChip::radiusFor(box.width())
                                          : BidPill::radiusFor(box.height()));
}

}  // namespace

BidBar::BidBar(BidBarView view, double chipSide, Qt::LayoutDirection direction)
    : _view(std::move(view)), _chipSide(chipSide), _direction(direction) {
    // Sized to the option count so layout can assign each rectangle by the option's index,
    // whichever group it falls in.
    _options.resize(_view.options.size());
}

void BidBar::layout(QPointF topLeft, double width) {
    const double c = scale();
    // The column is inset by kMargin on each side; a width smaller than both margins gives a
    // zero-width column rather than a negative one.
    const QRectF column(topLeft.x() + kMargin, topLeft.y(), std::max(0.0, width - 2 * kMargin), 0);
    double y = column.top();
    _title = QRectF(column.left(), y, column.width(), PiecePaint::lineHeight(titleFont(c)));
    y = _title.bottom() + 8 * c;

    std::vector<std::size_t> chips, buttons;
    for (std::size_t i = 0; i < _view.options.size(); ++i) {
        (_view.options[i].suit() ? chips : buttons).push_back(i);
    }
    // Suit chips: as many per line as fit, each line centred.
    const double gap = 8 * c;
    // Chips per line are floor((width + gap) / (side + gap)), at least 1. For example, a width of
    // 300, a side of 44 and a gap of 8 give 308 / 52 = 5.9, so 5 per line.
    const std::size_t perLine = std::max<std::size_t>(
        1, static_cast<std::size_t>((column.width() + gap) / (_chipSide + gap)));
    for (std::size_t start = 0; start < chips.size(); start += perLine) {
        const std::size_t count = std::min(perLine, chips.size() - start);
        const auto rects =
            PiecePaint::centredRow(QRectF(column.left(), y, column.width(), _chipSide),
                                   std::vector<double>(count, _chipSide), gap, _direction);
        for (std::size_t k = 0; k < count; ++k) _options[chips[start + k]] = rects[k];
        // The gap is added only between lines, not after the last one.
        y += _chipSide + (start + count < chips.size() ? gap : 0);
    }
    if (!chips.empty() && !buttons.empty()) y += gap;
    // Text buttons: one row at most 340 wide, shared equally.
    if (!buttons.empty()) {
        const double height = 38 * c;
        const double rowWidth = std::min(340 * c, column.width());
        const double between = 6 * c;
        // Example with a scale of 1, a width of 400 and three buttons: rowWidth is 340 and each is
        // (340 − 2 × 6) / 3 ≈ 109.3.
        const double each =
            std::max(0.0, (rowWidth - between * static_cast<double>(buttons.size() - 1)) /
                              static_cast<double>(buttons.size()));
        const auto rects =
            PiecePaint::centredRow(QRectF(column.left(), y, column.width(), height),
                                   std::vector<double>(buttons.size(), each), between, _direction);
        for (std::size_t k = 0; k < buttons.size(); ++k) _options[buttons[k]] = rects[k];
        y += height;
    }
    // The bar's height runs from topLeft down to the last row placed.
    _rect = QRectF(topLeft.x(), topLeft.y(), width, y - topLeft.y());
}

void BidBar::paint(QPainter& p, const VorlenTheme& theme, const AppLocalizations& l10n) const {
    // A change of palette name or locale gives a new key, so the snapshot is drawn again with the
    // new colours and words.
    const QString key = theme.name + u'|' + l10n.localeName();
    _snapshot.draw(p, _rect.adjusted(0, 0, 0, 2), key,
                   [&](QPainter& layer) { paintNow(layer, theme, l10n); });
}

void BidBar::paintNow(QPainter& p, const VorlenTheme& theme, const AppLocalizations& l10n) const {
    const QFont font = titleFont(scale());
    const QString title = titleText(l10n);
    // The bar may lie over the felt's emblem, as light as the title: a dark plate under the words
    // keeps them readable in every palette.
    const double plateWidth =
        std::min(_title.width(), PiecePaint::textWidth(font, title) + 2 * kTitlePadding * scale());
    const QRectF plate(_title.center().x() - plateWidth / 2, _title.top(), plateWidth,
                       _title.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 204));
    p.drawPath(roundedRect(plate, plate.height() / 2));
    p.restore();
    // A dark copy one pixel lower is drawn first as a shadow under the sage title.
    PiecePaint::drawLine(p, _title.translated(0, 1), title, font, QColor(0, 0, 0, 150));
    PiecePaint::drawLine(p, _title, title, font, theme.sage);
    for (std::size_t i = 0; i < _view.options.size(); ++i) {
        const BidOption& option = _view.options[i];
        const QRectF& box = _options[i];
        p.save();
        if (const auto suit = option.suit()) {
            // Disabled chips fade to 0.42 and take the muted colour; disabled pills only fade to
            // 0.5.
            p.setOpacity(option.enabled ? 1.0 : 0.42);
            SuitBidChip::paint(p, box, *suit,
                               option.enabled ? std::nullopt : std::optional(theme.textMuted));
        } else {
            p.setOpacity(option.enabled ? 1.0 : 0.5);
            BidPill::paint(p, box, bidLabel(l10n, option), toneOf(option), theme);
        }
        p.restore();
    }
}

std::optional<BidAction> BidBar::actionAt(QPointF point) const {
    for (std::size_t i = 0; i < _view.options.size(); ++i) {
        const BidOption& option = _view.options[i];
        // Only enabled options answer. The first option whose shape holds the point wins.
        if (option.enabled && hitShape(option, _options[i]).contains(point)) return option.action;
    }
    return std::nullopt;
}

}  // namespace vorlen
