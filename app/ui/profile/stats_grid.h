#pragma once

#include <QList>
#include <QWidget>

#include "app/net/account/progress_records.h"

namespace vorlen {

// Six statistics in two columns of tiles 10 apart, each 2.4 times as wide as high: win rate,
// matches, wins, losses, best streak and current streak. It takes its whole height; the page
// scrolls it.
class StatsGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kGap = 10;
    static constexpr qreal kRatio = 2.4;

    struct Tile {
        QString value;
        QString label;
    };

    explicit StatsGrid(QWidget* parent = nullptr);
    void setStats(const PlayerStatsView& stats);
    // The tiles in the current language.
    QList<Tile> tiles() const;
    QRectF tileRect(int index, int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PlayerStatsView _stats;
};

}  // namespace vorlen
