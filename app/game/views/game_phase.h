#pragma once

#include <cstdint>

namespace vorlen {

// What the table draws: a deal in progress, the bidding tour, tricks, or a finished round.
enum class GamePhase : std::uint8_t { dealing, bidding, playing, done };

}  // namespace vorlen
