#pragma once

namespace vorlen {

// The game's sound effects. Each maps to one asset and to the kind of player that plays it
// (see gameSoundAsset and isLongSound in sfx.h).
enum class GameSound {
    cardPlay,
    cardCollect,
    win,
    roundEnd,
    fouja,
    shuffle,
    deal,
    turnTick,
    cardFlip,
    pointWin,
    buttonClick,
    giftLaunch,
    giftArrive,
    giftArriveEpic,
    giftArriveLegendary,
};

}  // namespace vorlen
