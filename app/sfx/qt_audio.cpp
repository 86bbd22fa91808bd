/*
 * Implements the Audio interface with QtMultimedia. Each player owns a QMediaPlayer routed to its
 * own QAudioOutput. It emits completed() both at the end of the media and on an error, so an owner
 * disposing players on completed() is not left holding one. createPlayer throws instead of
 * building a player when no output device exists.
 */
#include "app/sfx/qt_audio.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "app/core/paths.h"

namespace vorlen {
namespace {

class QtAudioPlayer final : public AudioPlayer {
public:
    QtAudioPlayer() {
        _player.setAudioOutput(&_output);
        connect(&_player, &QMediaPlayer::mediaStatusChanged, this, [this](auto status) {
            if (status == QMediaPlayer::EndOfMedia) Q_EMIT completed();
        });
        connect(&_player, &QMediaPlayer::errorOccurred, this, [this] { Q_EMIT completed(); });
    }

    // QMediaPlayer keeps its source after the end and has one playing mode; the owner
    // disposes players it no longer needs.
    void setReleaseMode(ReleaseMode) override {}
    void setPlayerMode(PlayerMode) override {}

    void stop() override { _player.stop(); }

    void play(const QString& assetPath) override {
        const QUrl url = QUrl::fromLocalFile(vorlen::assetPath(assetPath));
        // The source is set only when the asset changes, so replaying the same sound just rewinds.
        if (_player.source() != url) _player.setSource(url);
        _player.setPosition(0);
        _player.play();
    }

private:
    // Declared before _player, so it is destroyed after the player that plays through it.
    QAudioOutput _output;
    QMediaPlayer _player;
};

}  // namespace

std::unique_ptr<AudioPlayer> QtAudio::createPlayer() {
    if (QMediaDevices::audioOutputs().isEmpty()) throw AudioError("no audio output device");
    return std::make_unique<QtAudioPlayer>();
}

}  // namespace vorlen
