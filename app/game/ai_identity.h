#pragma once

#include <QRandomGenerator>
#include <QString>
#include <array>
#include <cstdint>

#include "app/game/views/seat_player.h"

namespace vorlen {

// Rating drawn in the band of a level name ("beginner", "pro", "expert", "legend"); any other
// name, or an empty one, draws from 850-1499.
int aiRatingForLevel(const QString& level, QRandomGenerator& generator);

// 1 at 850, one more every 45 points.
constexpr int levelForRating(int rating) {
    return (rating - 850) / 45 + 1;
}

// A made-up computer player: gender, name, emoji, VIP and rating, drawn in that order.
SeatPlayer aiSeatPlayer(QRandomGenerator& generator, const QString& level = {});

// The computer player at an absolute seat of an online table, the same on every screen that
// shows that table (its name does not depend on the level).
SeatPlayer onlineComputerPlayer(int absoluteSeat, const QString& level = {});

// The user's own seat in an offline match.
SeatPlayer offlineUserSeatPlayer();

// Seat 0 is the user, seats 1-3 computer players drawn from the match seed.
std::array<SeatPlayer, 4> offlineSeatPlayers(std::int64_t seed);

}  // namespace vorlen
