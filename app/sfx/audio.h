#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <stdexcept>

namespace vorlen {

// A failure of the audio platform.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One audio player for short sounds shipped as assets. Every call may throw AudioError.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    // What happens to the loaded sound when playback ends.
    enum class ReleaseMode { Keep, Release };
    enum class PlayerMode { MediaPlayer, LowLatency };

    using QObject::QObject;

    virtual void setReleaseMode(ReleaseMode mode) = 0;
    virtual void setPlayerMode(PlayerMode mode) = 0;
    virtual void stop() = 0;
    // Plays an asset given by its path under assets/, e.g. "sfx/card_play.mp3".
    virtual void play(const QString& assetPath) = 0;

Q_SIGNALS:
    // Playback reached its end, or broke off with an error.
    void completed();
};

// Makes audio players.
class Audio {
public:
    virtual ~Audio() = default;
    virtual std::unique_ptr<AudioPlayer> createPlayer() = 0;
};

}  // namespace vorlen
