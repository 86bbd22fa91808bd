#pragma once

#include <QStringList>

#include <memory>
#include <vector>

#include "app/sfx/audio.h"

namespace vorlen::test {

// Audio that plays nothing and records, per player, what was asked of it:
// "keep", "release", "lowLatency", "stop", "play:<asset>".
class FakeAudio final : public Audio {
public:
    struct Player;

    std::unique_ptr<AudioPlayer> createPlayer() override;

    // Every player made so far, in order, also after its owner deleted it.
    std::vector<std::shared_ptr<QStringList>> logs;
    int alive = 0;
    int createsBeforeFailure = -1;  // -1: creating never fails
    bool failPlay = false;
    bool failLowLatency = false;
    // The last player made, to finish its sound (nullptr once deleted).
    AudioPlayer* last = nullptr;
};

}  // namespace vorlen::test
