#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <iterator>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/paint.h"
#include "app/ui/table/hand_piece.h"
#include "app/ui/table/result_piece.h"
#include "app/ui/table/table_canvas.h"

// The table by keyboard: Tab goes to the hand and then through the table's actions in reading
// order, Enter and Space press the action Tab reached, and a ring shows where it is.

namespace vorlen {
namespace {

constexpr double kRingGap = 3;

bool presses(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            return true;
        default:
            return false;
    }
}

bool movesInHand(const QKeyEvent& event) {
    return event.key() == Qt::Key_Left || event.key() == Qt::Key_Right;
}

QRectF ringRect(const QRectF& item) {
    return item.adjusted(-kRingGap, -kRingGap, kRingGap, kRingGap);
}

}  // namespace

bool TableCanvas::holdsMatch() const {
    if (_inputs.spectating || !(_inputs.allowed.play || _inputs.allowed.bid)) return false;
    return !(_inputs.result && ResultPanel::decided(*_inputs.result));
}

std::vector<int> TableCanvas::focusStops(const std::vector<TableAccessItem>& items) const {
    std::vector<int> stops;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (item.press && item.enabled && item.tabStop) stops.push_back(int(i));
    }
    std::stable_sort(stops.begin(), stops.end(), [&items](int a, int b) {
        return items[size_t(a)].tabGroup < items[size_t(b)].tabGroup;
    });
    return stops;
}

TableCanvas::FocusKey TableCanvas::focusKeyOf(const std::vector<TableAccessItem>& items,
                                              int index) const {
    FocusKey key{items[size_t(index)].name, 0};
    for (const int stop : focusStops(items)) {
        if (stop < index && items[size_t(stop)].name == key.name) ++key.nth;
    }
    return key;
}

std::optional<int> TableCanvas::focusedItem() const {
    if (!_focus) return std::nullopt;
    const auto items = accessItems();
    for (const int stop : focusStops(items)) {
        if (focusKeyOf(items, stop) == *_focus) return stop;
    }
    return std::nullopt;
}

void TableCanvas::focusStop(std::optional<FocusKey> key) {
    if (_focus == key) return;
    _focus = std::move(key);
    showFocus();
    if (!QAccessible::isActive() || !hasFocus()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    if (const auto index = focusedItem()) event.setChild(*index);
    QAccessible::updateAccessibility(&event);
}

void TableCanvas::showFocus() {
    // A stop that went takes the keyboard's place with it: when it shows again (the hand after
    // a round's result), the keys are not on it, and a first Tab starts at the hand.
    if (_focus && !focusedItem()) _focus.reset();
    if (_result->panel() && _focus) {
        // A button of the result panel scrolled out of its view comes into it.
        if (const auto index = focusedItem()) {
            const QRectF item = accessItems()[size_t(*index)].rect;
            const QRectF view = _result->panel()->panelRect();
            double dy = 0;
            if (item.bottom() > view.bottom()) dy = item.bottom() - view.bottom() + 12;
            if (item.top() < view.top()) dy = item.top() - view.top() - 12;
            if (dy != 0) {
                _result->scrollBy(dy);
                update();
            }
        }
    }
    const QRegion ring = focusRingArea();
    if (ring != _shownRingArea) {
        requestArea(ring | _shownRingArea);
        _shownRingArea = ring;
    }
}

QRegion TableCanvas::focusRingArea() const {
    if (!_focus || !hasFocus()) return {};
    const auto index = focusedItem();
    if (!index) return {};
    return areaAround(ringRect(accessItems()[size_t(*index)].rect), 2);
}

void TableCanvas::paintFocus(QPainter& painter) {
    if (!_focus || !hasFocus()) return;
    const auto index = focusedItem();
    if (!index) return;
    const QRectF box = ringRect(accessItems()[size_t(*index)].rect);
    vorlen::paintFocusRing(painter, box, 0.3 * std::min(box.width(), box.height()), theme());
}

bool TableCanvas::focusNextPrevChild(bool next) {
    const auto items = accessItems();
    const auto stops = focusStops(items);
    if (stops.empty()) {
        focusStop(std::nullopt);
        QWidget::focusNextPrevChild(next);
        return true;
    }
    const auto index = focusedItem();
    const auto at = index ? std::find(stops.begin(), stops.end(), *index) : stops.end();
    const auto count = std::ssize(stops);
    // Under a barrier the keys have no hand to go back to: Tab goes round the barrier's buttons,
    // with no stop that shows nothing.
    if (!keysReachHand()) {
        const auto to = at == stops.end() ? (next ? 0 : count - 1)
                                          : (at - stops.begin() + (next ? 1 : count - 1)) % count;
        focusStop(focusKeyOf(items, stops[size_t(to)]));
        return true;
    }
    // With no place yet (the table just shown, or clicked) either key starts at the hand.
    if (at == stops.end()) {
        focusStop(focusKeyOf(items, stops.front()));
        return true;
    }
    const auto to = at - stops.begin() + (next ? 1 : -1);
    if (to >= 0 && to < count) {
        focusStop(focusKeyOf(items, stops[size_t(to)]));
        return true;
    }
    // Past either end the keys leave the table; alone in its window, they go round it.
    focusStop(std::nullopt);
    QWidget::focusNextPrevChild(next);
    if (hasFocus()) focusStop(focusKeyOf(items, next ? stops.front() : stops.back()));
    return true;
}

void TableCanvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const bool tab = event->reason() == Qt::TabFocusReason;
    if (tab || event->reason() == Qt::BacktabFocusReason) {
        // Coming in, the keys start at the hand, or at the first or last button of a barrier.
        const auto items = accessItems();
        const auto stops = focusStops(items);
        const bool last = !tab && !keysReachHand();
        focusStop(stops.empty()
                      ? std::nullopt
                      : std::optional(focusKeyOf(items, last ? stops.back() : stops.front())));
    }
    showFocus();
}

void TableCanvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    showFocus();
}

void TableCanvas::keyPressEvent(QKeyEvent* event) {
    // Escape closes a barrier that has a way out, wherever the keys are.
    if (event->key() == Qt::Key_Escape) {
        const auto shown = shownPieces();
        const auto barrier = std::find_if(shown.rbegin(), shown.rend(),
                                          [](const TablePiece* piece) { return piece->covers(); });
        if (barrier != shown.rend() && (*barrier)->dismiss()) {
            focusStop(std::nullopt);
            event->accept();
            return;
        }
    }
    const auto index = focusedItem();
    const auto items = accessItems();
    // At the hand the keys are the hand's: arrows choose, Enter plays the chosen card.
    const bool atHand = index && items[size_t(*index)].tabGroup == TableAccessItem::TabGroup::hand;
    if (index && !atHand) {
        if (presses(*event)) {
            event->accept();
            if (event->isAutoRepeat()) return;
            // The press may rebuild the table.
            const auto press = items[size_t(*index)].press;
            press();
            update();
            showFocus();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            focusStop(std::nullopt);
            event->accept();
            return;
        }
        // Choosing a card takes the keys back to the hand.
        if (movesInHand(*event)) focusStop(std::nullopt);
    }
    if (keysReachHand() && _layout[TableRow::handFan].shown && _hand->fan().keyPress(*event)) {
        update();
        return;
    }
    if (atHand) {
        // Nothing chosen to play: Enter does nothing, Escape puts the ring away.
        if (event->key() == Qt::Key_Escape) focusStop(std::nullopt);
        if (presses(*event) || event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
    }
    // Escape only clears a choice here: the match is left with the leave button.
    if (event->key() == Qt::Key_Escape && holdsMatch()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vorlen
