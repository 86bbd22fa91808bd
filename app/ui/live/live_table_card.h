#pragma once

#include <QAbstractButton>

#include <optional>

#include "app/net/social/live_tables.h"

namespace vorlen {

class ElidedLabel;

// One table being played: the tournament mark and the watchers, the two teams with their
// players and scores, and the action to watch it. A click anywhere on the card watches.
class LiveTableCard : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 16;

    explicit LiveTableCard(LiveTableView table, QWidget* parent = nullptr);

    const LiveTableView& table() const { return _table; }
    // The player of a seat: the first entry of the table's players with that seat.
    std::optional<LiveTablePlayer> playerAt(int seat) const;
    // A human with a name keeps it; a computer, an empty name or an empty seat is "Joueur".
    QString nameAt(int seat) const;
    // The name label of a seat, for tests.
    ElidedLabel* nameLabel(int seat) const { return _names[seat]; }
    bool hasVipMark(int seat) const { return _vip[seat]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* playerRow(int seat);
    QWidget* team(int first, int second, qint64 score);

    LiveTableView _table;
    ElidedLabel* _names[4] = {};
    bool _vip[4] = {};
};

}  // namespace vorlen
