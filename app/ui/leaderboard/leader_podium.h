#pragma once

#include <QList>
#include <QWidget>

#include "app/net/social/player_records.h"

namespace vorlen {

// The podium of the first three: from the start side the second, the first and the third,
// each a medal disc with the position, the name, the rating and a pedestal, all three columns
// standing on one bottom edge.
class LeaderPodium : public QWidget {
    Q_OBJECT
public:
    struct Place {
        QColor medal;
        int pedestal;
    };
    static constexpr Place kPlaces[3] = {{QColor(0xF2, 0xC9, 0x4C), 140},
                                         {QColor(0xC9, 0xCD, 0xD2), 108},
                                         {QColor(0xCB, 0x8A, 0x58), 92}};
    static constexpr int kDisc = 40;
    static constexpr int kGap = 8;
    // Under the pedestals: with the list's spacing, 14 before the first row.
    static constexpr int kBelow = 6;

    // Takes the first three entries.
    explicit LeaderPodium(const QList<LeaderEntry>& entries, QWidget* parent = nullptr);

    // The column of entries[place] (0 = the first), in widget coordinates.
    QRectF column(int place) const;
    QRectF disc(int place) const;
    QRectF pedestal(int place) const;
    // The name as shown: "Joueur" / "لاعب" for an empty one, a blank name as it is.
    static QString nameOf(const LeaderEntry& entry);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textBlock() const;

    QList<LeaderEntry> _entries;
};

}  // namespace vorlen
