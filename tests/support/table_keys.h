#pragma once

#include <QString>

#include <functional>

#include "app/ui/table/table_accessible.h"
#include "card.h"

namespace vorlen {
class TableCanvas;
struct BidBarView;
}  // namespace vorlen

namespace vorlen::test {

// A player at a table with a keyboard alone: keys go to whatever has the focus, as typed.
class TableKeys {
public:
    static inline const QString kHand = QStringLiteral("يدك");

    // `settle` runs what the keys set going.
    TableKeys(TableCanvas& table, std::function<void()> settle)
        : _table(table), _settle(std::move(settle)) {}

    void press(Qt::Key key) const;
    // The name of the stop Tab reached, or "" while the keys have no place on the table.
    QString focused() const;
    // Presses Tab until `wanted` holds for the stop reached (at most 40 times).
    bool tabTo(const std::function<bool(const TableAccessItem&)>& wanted) const;
    // Tab to the bid option `index` and Enter.
    bool bid(size_t index) const;
    // The hand (by Tab unless the keys are there), the arrows to `card`, and Enter.
    bool play(Card card) const;

    // What the table shows of the match: "deal", "bidding" (the bid bar), "play", "round result"
    // (a round that does not decide the match), "match end", or "" in between.
    static QString stage(const TableCanvas& table);
    // Passe where the bar allows it, else its first allowed option.
    static size_t passOrFirstAllowed(const BidBarView& bar);

private:
    TableCanvas& _table;
    std::function<void()> _settle;
};

}  // namespace vorlen::test
