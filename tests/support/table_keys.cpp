/*
 * Drives a table canvas by keyboard alone. Each press sends a key click to the focused widget and
 * then runs the settle callback. The helpers find their target by reading the canvas's accessible
 * items, bid options and hand fan after each press.
 */
#include "tests/support/table_keys.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

#include "app/ui/table/table_canvas.h"

namespace vorlen::test {

void TableKeys::press(Qt::Key key) const {
    QTest::keyClick(QApplication::focusWidget(), key);
    _settle();
}

QString TableKeys::focused() const {
    const auto index = _table.focusedItem();
    return index ? _table.accessItems()[size_t(*index)].name : QString();
}

// Gives up after 40 presses, for a stop the Tab order never reaches.
bool TableKeys::tabTo(const std::function<bool(const TableAccessItem&)>& wanted) const {
    for (int i = 0; i < 40; ++i) {
        press(Qt::Key_Tab);
        if (const auto index = _table.focusedItem();
            index && wanted(_table.accessItems()[size_t(*index)]))
            return true;
    }
    return false;
}

bool TableKeys::bid(size_t index) const {
    const auto option = _table.bidOptionRect(index);
    if (!option || !tabTo([&](const TableAccessItem& item) { return item.rect == *option; })) {
        return false;
    }
    press(Qt::Key_Return);
    return true;
}

bool TableKeys::play(Card card) const {
    if (focused() != kHand &&
        !tabTo([](const TableAccessItem& item) { return item.name == kHand; })) {
        return false;
    }
    // Gives a card's position in the shown hand. A card not held gives the hand's size, which no
    // selection can match, so play then returns false.
    const auto indexOf = [this](Card wanted) {
        const auto& hand = _table.inputs().view.myHand;
        return std::find(hand.begin(), hand.end(), wanted) - hand.begin();
    };
    const auto target = indexOf(card);
    press(Qt::Key_Right);
    // Steps the selection toward the target, eight presses at most: from index 1 to index 3 takes
    // two Right presses.
    for (int i = 0; i < 8 && _table.handFan().selected(); ++i) {
        const auto at = indexOf(*_table.handFan().selected());
        if (at == target) break;
        press(at < target ? Qt::Key_Right : Qt::Key_Left);
    }
    if (_table.handFan().selected() != card) return false;
    press(Qt::Key_Return);
    return true;
}

QString TableKeys::stage(const TableCanvas& table) {
    // A shown result wins over both the bid bar and the phase.
    if (const auto& result = table.inputs().result) {
        return ResultPanel::decided(*result) ? QStringLiteral("match end")
                                             : QStringLiteral("round result");
    }
    if (table.bidBar()) return QStringLiteral("bidding");
    switch (table.inputs().view.phase) {
        case GamePhase::dealing:
            return QStringLiteral("deal");
        case GamePhase::playing:
            return QStringLiteral("play");
        default:
            return {};
    }
}

size_t TableKeys::passOrFirstAllowed(const BidBarView& bar) {
    const auto& options = bar.options;
    size_t chosen = options.size();
    for (size_t k = 0; k < options.size(); ++k) {
        // The first enabled option is kept until an enabled pass appears. With disabled, enabled
        // bid, disabled, enabled pass, the result is 3; with nothing enabled, it is
        // options.size().
        if (options[k].enabled && (chosen == options.size() || options[k].isPass())) chosen = k;
    }
    return chosen;
}

}  // namespace vorlen::test
