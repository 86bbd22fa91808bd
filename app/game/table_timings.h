#pragma once

#include <QtGlobal>

namespace vorlen::TableTimings {

// The lengths that the game controllers pace the game with and that the table's animations
// show, defined once so that the two never drift apart. In milliseconds.

// The opening deal (eight cards in the air) and the deal of the remaining cards (twelve).
inline constexpr qint64 kOpeningDealMs = 1700;
inline constexpr qint64 kRestDealMs = 1000;
// The viewer's turn: the turn bar runs this long and the controller then plays for the viewer.
inline constexpr qint64 kTurnMs = 15000;
// A played card flies to its place on the trick; its sound plays as it lands.
inline constexpr qint64 kCardFlightMs = 340;
// A won trick flies to its winner before the table is cleared.
inline constexpr qint64 kTrickCollectMs = 480;
// A reaction, chat line or gift shown over a seat (online).
inline constexpr qint64 kSeatBubbleMs = 2600;
// A notice or a spectator's gift banner (online).
inline constexpr qint64 kNoticeMs = 4000;
// The pause after a gift has landed before the next flight starts (online).
inline constexpr qint64 kGiftLandedMs = 1040;

}  // namespace vorlen::TableTimings
