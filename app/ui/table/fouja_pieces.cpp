/*
 * Turns the Fouja controls into table pieces: each piece rebuilds its control from its place and
 * the table layout in sync(), paints it, answers hits and reports accessibility items. The claim
 * panel and freeze banner exist only while their place is shown, and paint, hit and report
 * dereference them, so they depend on sync() having created them. The claim piece maps panel
 * buttons to hit parts that act() turns into accuse or cancel callbacks; the freeze piece takes
 * every hit and gives its spinner as its only moving area.
 */
#include "app/ui/table/fouja_pieces.h"

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {
namespace {

// The Fouja button's shadow reaches 27 px below it.
constexpr double kFoujaButtonMargin = 28;

// Both overlays cover the whole table, from the origin to the layout size.
QRectF wholeTable(const TableLayout& layout) {
    return {QPointF(0, 0), layout.size};
}

}  // namespace

// The button.

void FoujaButtonPiece::sync(qint64) {
    // Measured once per rebuild rather than on every frame, and only when shown: measuring text
    // loads its font, which a table coming up has better uses for.
    _size = place().shown ? FoujaButton::size(l10n()) : QSizeF();
    // While the cards are dealt the button is painted aside once, to load its font and shadow
    // for the first turn in play.
    if (view().phase != GamePhase::dealing) return;
    table().queueAhead([this](const QPainter& painter) {
        // Painted at the origin with the button's own size; only the size matters here, not where
        // the button sits.
        const QRectF aside(QPointF(), FoujaButton::size(l10n()));
        LayerCache::paintAside(painter, aside,
                               [&](QPainter& p) { FoujaButton::paint(p, aside, theme(), l10n()); });
    });
}

void FoujaButtonPiece::paint(QPainter& painter, qint64) {
    const QRectF box = rect();
    // look(0) depends only on theme and locale, so the time passed to it does not matter.
    _layer.draw(painter, box, kFoujaButtonMargin, look(0),
                [&](QPainter& p) { FoujaButton::paint(p, box, theme(), l10n()); });
}

std::optional<QRegion> FoujaButtonPiece::area(qint64) const {
    return areaAround(rect(), kFoujaButtonMargin);
}

QString FoujaButtonPiece::look(qint64) const {
    return theme().name + l10n().localeName();
}

std::optional<TableHit> FoujaButtonPiece::hit(QPointF pos) const {
    return hitIf(rect().contains(pos));
}

void FoujaButtonPiece::activate(const TableHit&, QPointF) {
    start();
}

void FoujaButtonPiece::start() const {
    // A missing callback makes the button do nothing.
    if (inputs().onStartFouja) inputs().onStartFouja();
}

void FoujaButtonPiece::report(std::vector<TableAccessItem>& items) {
    // The accessibility action calls start(), the same path as a click.
    items.push_back({FoujaButton::text(l10n()), QAccessible::Button, rect(), true,
                     [this] { start(); }, true, TableAccessItem::TabGroup::play});
}

// The claim.

void FoujaClaimPiece::sync(qint64) {
    // Rebuilt on every sync; null while hidden, so the other members must only run while the place
    // is shown.
    _panel =
        place().shown ? std::make_unique<FoujaClaimPanel>(wholeTable(layout()), l10n()) : nullptr;
}

void FoujaClaimPiece::paint(QPainter& painter, qint64) {
    _panel->paint(painter, theme());
}

std::optional<TableHit> FoujaClaimPiece::hit(QPointF pos) const {
    switch (_panel->hitTest(pos)) {
        case FoujaClaimPanel::Hit::right:
            // Parts 1 and 3 are the view seats accused, 0 is cancel, as act() reads them.
            return TableHit{row(), 1};
        case FoujaClaimPanel::Hit::left:
            return TableHit{row(), 3};
        case FoujaClaimPanel::Hit::cancel:
            return TableHit{row(), 0};
        case FoujaClaimPanel::Hit::barrier:
            break;
    }
    // A barrier hit has cancel's part 0 but the extra flag set, which tells it apart from the
    // cancel button.
    return TableHit{row(), 0, true};
}

void FoujaClaimPiece::activate(const TableHit& hit, QPointF) {
    act(hit.part);
}

void FoujaClaimPiece::act(int part) const {
    // Part 0 cancels and any other part accuses that seat; an unset callback is skipped.
    if (part == 0) {
        if (inputs().onCancelFouja) inputs().onCancelFouja();
    } else if (inputs().onAccuseFouja) {
        inputs().onAccuseFouja(part);
    }
}

void FoujaClaimPiece::report(std::vector<TableAccessItem>& items) {
    using Role = QAccessible::Role;
    items.push_back(
        {FoujaClaimPanel::title(l10n()), Role::StaticText, _panel->titleRect(), true, {}});
    items.push_back({FoujaClaimPanel::rightText(l10n()), Role::Button, _panel->rightRect(), true,
                     [this] { act(1); }});
    items.push_back({FoujaClaimPanel::leftText(l10n()), Role::Button, _panel->leftRect(), true,
                     [this] { act(3); }});
    items.push_back({FoujaClaimPanel::cancelText(l10n()), Role::Button, _panel->cancelRect(), true,
                     [this] { act(0); }});
}

bool FoujaClaimPiece::dismiss() {
    // Escape goes through the same path as the cancel button and is always reported as handled.
    act(0);
    return true;
}

// The freeze.

QString FoujaFreezePiece::claimer() const {
    // With no claimant recorded, seat 0's name is shown.
    return table().seatPlayer(view().foujaClaimBy.value_or(0)).displayName;
}

void FoujaFreezePiece::sync(qint64) {
    _banner = place().shown
                  ? std::make_unique<FoujaFreezeBanner>(wholeTable(layout()), claimer(), l10n())
                  : nullptr;
}

void FoujaFreezePiece::paint(QPainter& painter, qint64 now) {
    _banner->paint(painter, theme(), now);
}

bool FoujaFreezePiece::moving(qint64) const {
    // Its ring turns.
    return bool(_banner);
}

QRegion FoujaFreezePiece::motionArea(qint64) const {
    // Under the banner only its ring turns.
    return _banner ? areaAround(_banner->spinnerRect(), 2) : QRegion();
}

std::optional<TableHit> FoujaFreezePiece::hit(QPointF) const {
    // Every point hits the freeze, so nothing under it can be touched.
    return TableHit{row(), 0, true};
}

void FoujaFreezePiece::report(std::vector<TableAccessItem>& items) {
    items.push_back({FoujaFreezeBanner::text(claimer(), l10n()),
                     QAccessible::StaticText,
                     _banner->boxRect(),
                     true,
                     {}});
}

}  // namespace vorlen
