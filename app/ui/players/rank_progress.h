#pragma once

#include <QWidget>

#include "app/net/player_rank_view.h"

namespace vorlen {

class AppLocalizations;

// The rank block of the own profile: badge, rating, progress bar and one line on what comes next.
class RankProgress : public QWidget {
    Q_OBJECT
public:
    RankProgress(PlayerRankView rank, qint64 rating, QWidget* parent = nullptr);

    // The line under the bar: unplaced, at the summit, or the points to the next tier.
    static QString caption(const PlayerRankView& rank, qint64 rating, const AppLocalizations& l10n);
    // The filled share of the bar: the rank's progress clamped to 0..1.
    static double fill(const PlayerRankView& rank);

    // The rating as the block writes it.
    QString ratingText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlayerRankView _rank;
    qint64 _rating;
};

}  // namespace vorlen
