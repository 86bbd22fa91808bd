#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace vorlen {

struct PlayerRankView;  // the server's rank badge, read with the table events

// Who sits at a seat, as the table shows it.
struct SeatPlayer {
    QString displayName;
    std::optional<int> rating;
    int level = 1;
    bool isAi = false;
    bool vip = false;
    bool connected = true;
    QString emoji;
    QString avatarUrl;                           // empty when there is no picture
    QString playerId;                            // empty for computer players and offline
    std::shared_ptr<const PlayerRankView> rank;  // absent for computer players and offline

    // Same player under another name, and another rating when one is given.
    SeatPlayer copyWith(QString name, std::optional<int> newRating = std::nullopt) const {
        SeatPlayer copy = *this;
        copy.displayName = std::move(name);
        if (newRating) copy.rating = newRating;
        return copy;
    }
};

}  // namespace vorlen
