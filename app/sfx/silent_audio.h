#pragma once

#include "app/sfx/audio.h"

namespace vorlen {

// Audio that makes no player, so Sfx stays off: tools and benchmarks are silent.
class SilentAudio final : public Audio {
public:
    std::unique_ptr<AudioPlayer> createPlayer() override { throw AudioError("silent"); }
};

}  // namespace vorlen
