#pragma once

#include "app/sfx/audio.h"

namespace vorlen {

// Audio through QtMultimedia. Without an output device it makes no player at all: the media
// back end crashes when it has nowhere to play.
class QtAudio final : public Audio {
public:
    std::unique_ptr<AudioPlayer> createPlayer() override;
};

}  // namespace vorlen
