#include "app/ui/table/result_piece.h"

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {

void ResultPiece::sync(qint64) {
    if (!_layer.keepWhileShown(place().shown, _panel)) return;
    ResultPanelInput input;
    input.result = *inputs().result;
    input.canStartNewMatch = inputs().resultButtons.newMatch;
    input.canLeave = inputs().resultButtons.menu;
    input.spectating = inputs().spectating;
    input.rating = inputs().rating;
    input.ratingDelta = inputs().ratingDelta;
    if (inputs().rank) input.rank = *inputs().rank;
    input.matchSummary = inputs().matchSummary;
    const double scroll = _panel ? _panel->scrollOffset() : 0;
    _panel = std::make_unique<ResultPanel>(std::move(input));
    _panel->layout(QRectF(QPointF(0, 0), layout().size), layout().size.height(), l10n(),
                   table().pageOverlay());
    _panel->scrollBy(scroll);
    ++_panelsMade;
}

void ResultPiece::scrollBy(double dy) {
    if (_panel) _panel->scrollBy(dy);
}

void ResultPiece::paint(QPainter& painter, qint64) {
    const QRectF box = _panel->panelRect();
    const double margin = ResultPanel::kPictureMargin;
    const QString key =
        QStringLiteral("%1|%2|%3").arg(_panelsMade).arg(_panel->scrollOffset()).arg(theme().name);
    // On screen the first picture is made on the text thread: until it is there the table shows
    // as it was, without the scrim, and then whole at once. The match summary draws cards, whose
    // pictures only this thread has.
    if (_layer.empty() && table().paintsOnScreen() && !inputs().matchSummary) {
        const LayerCache::Later later{&table(), [this] { table().requestFrames(); }};
        if (!_layer.madeLater(painter, box, margin, key, _panel->pictureMaker(theme()), later)) {
            return;
        }
    }
    _panel->paintScrim(painter);
    _layer.draw(painter, box, margin, key,
                [this](QPainter& p) { _panel->paintPicture(p, theme()); });
}

std::optional<TableHit> ResultPiece::hit(QPointF pos) const {
    switch (_panel->hitTest(pos)) {
        case ResultPanel::Hit::newMatch:
            return TableHit{row(), newMatchPart};
        case ResultPanel::Hit::menu:
            return TableHit{row(), menuPart};
        default:
            return TableHit{row(), 0, true};
    }
}

void ResultPiece::activate(const TableHit& hit, QPointF) {
    act(hit.part);
}

void ResultPiece::act(int part) const {
    if (part == menuPart && inputs().onLeave) inputs().onLeave();
    if (part == newMatchPart && inputs().onNewMatch) inputs().onNewMatch();
}

void ResultPiece::report(std::vector<TableAccessItem>& items) {
    using Role = QAccessible::Role;
    items.push_back({ResultPanel::title(*inputs().result, l10n(), inputs().spectating),
                     Role::StaticText,
                     _panel->panelRect(),
                     true,
                     {}});
    // The buttons are stops only where the panel draws them: a press on a button it does not
    // show would end the match under way.
    if (!_panel->showsButtons()) return;
    if (inputs().resultButtons.menu) {
        items.push_back({tr2(l10n(), u"Menu", u"القائمة"), Role::Button, _panel->menuButton(), true,
                         [this] { act(menuPart); }});
    }
    items.push_back({tr2(l10n(), u"Nouvelle partie", u"مباراة جديدة"), Role::Button,
                     _panel->newMatchButton(), inputs().resultButtons.newMatch,
                     [this] { act(newMatchPart); }});
}

}  // namespace vorlen
