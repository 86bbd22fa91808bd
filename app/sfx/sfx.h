#pragma once

#include <QLoggingCategory>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

#include "app/sfx/audio.h"
#include "app/sfx/game_sound.h"

namespace vorlen {

Q_DECLARE_LOGGING_CATEGORY(lcSfx)

// The asset of a sound under assets/, e.g. "sfx/card_play.mp3"; empty for an unknown value.
QString gameSoundAsset(GameSound sound);
// The long sounds play on a player of their own and are never cut off.
bool isLongSound(GameSound sound);

// The game's sound effects. Quick sounds go round a pool of ready players, each new one
// cutting off what its player still played; long sounds get a player of their own, thrown away
// when they end. Silent until the pool is made and while sound is switched off.
class Sfx final {
public:
    explicit Sfx(Audio& audio);
    ~Sfx();
    Sfx(const Sfx&) = delete;
    Sfx& operator=(const Sfx&) = delete;

    // Makes the pool once. A failure switches sound off for the rest of the run.
    QCoro::Task<> init(int voices = 4);
    // Starts a sound and returns at once; a sound asked for while silent is lost.
    void play(GameSound sound);

    bool enabled() const { return _enabled; }
    void setEnabled(bool on) { _enabled = on; }
    bool ready() const { return _ready; }
    int poolSize() const { return int(_pool.size()); }
    int longPlayers() const { return int(_long.size()); }

private:
    void _playLong(const QString& path);

    Audio& _audio;
    std::vector<std::unique_ptr<AudioPlayer>> _pool;
    int _next = 0;
    bool _ready = false;
    bool _enabled = true;
    std::vector<std::unique_ptr<AudioPlayer>> _long;  // each until its sound ends
};

}  // namespace vorlen
